/*
 * Passes menu requests straight to the current world and the application.
 */
#include "game/player/game_menu.h"

#include "engine/platform/application.h"
#include "engine/scene/world.h"

void GameMenu::LoadLevel(int level) { gw::World::current().loadScene(level); }

void GameMenu::Quit() { gw::Application::quit(); }
