/*
 * Carries settings to the window and the main loop, and the window's placement back to the
 * preferences. The settings are handed over on each update, changed or not, while the placement is
 * written only when it differs from kept_.
 */
#include "game/settings/desktop_window.h"

#include <string>

#include "engine/input/input.h"
#include "engine/platform/application.h"
#include "engine/platform/preferences.h"
#include "game/settings/game_settings.h"

namespace DesktopWindow {
namespace {

bool fullscreenKeyPressed() {
  using gw::Input;
  using gw::KeyCode;
  const bool alt = Input::key(KeyCode::LeftAlt) || Input::key(KeyCode::RightAlt);
  return Input::keyDown(KeyCode::F11) ||
         (alt && (Input::keyDown(KeyCode::Return) || Input::keyDown(KeyCode::KeypadEnter)));
}

}  // namespace

std::optional<gw::WindowPlacement> storedPlacement() {
  return gw::parsePlacement(gw::Preferences::getString(GameSettings::kWindowPlacementKey));
}

void Applier::update() {
  // The shortcut changes the stored setting, not the window, and comes first, so the lines below
  // apply it in the same update.
  if (fullscreenKeyPressed()) GameSettings::setFullscreen(!GameSettings::fullscreen());
  gw::WindowState::setFullscreen(GameSettings::fullscreen());
  gw::WindowState::setVsync(GameSettings::vsync());
  gw::Application::setFrameCap(GameSettings::frameCap());
  if (!gw::WindowState::onDesktop()) return;
  const std::optional<gw::WindowPlacement> placement = gw::WindowState::placement();
  if (!placement || placement == kept_) return;
  // On the first placement reported, compare with the stored one, so an unmoved window causes no
  // write. If none is stored, kept_ stays empty and the placement is written.
  if (!kept_) kept_ = storedPlacement();
  if (placement == kept_) return;
  kept_ = placement;
  gw::Preferences::setString(GameSettings::kWindowPlacementKey, gw::placementText(*placement));
}

}  // namespace DesktopWindow
