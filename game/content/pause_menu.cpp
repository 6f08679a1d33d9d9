/*
 * Stops and restarts game time around a set of menu pages, and builds those pages.
 * `buildPauseMenu` puts the menu components on one canvas above the HUD, creates the windows and
 * connects their buttons to `PauseMenu`. From then on `paused_` says whether the game is held,
 * while the pages' own active states say what is on screen. Moving between pages leaves time
 * stopped; `resume` ends the pause, and `onDestroy` restores time if the scene goes first.
 */
#include "game/content/pause_menu.h"

#include "engine/input/virtual_input.h"
#include "engine/scene/game_object.h"
#include "engine/scene/time.h"
#include "engine/scene/world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/modal_window.h"
#include "engine/ui/text.h"
#include "engine/ui/widget_factory.h"
#include "game/content/controls_overlay.h"
#include "game/content/menu_widgets.h"
#include "game/content/panel_parts.h"
#include "game/content/picture_taker.h"
#include "game/content/settings_panel.h"
#include "game/localization/ui_localization.h"
#include "game/player/game_menu.h"

namespace {

using gw::GameObject;

constexpr float kWindowWidth = 640;
constexpr int kMenusAboveHud = 10;
constexpr gw::Color kButtonFill{0.08f, 0.1f, 0.14f, 0.55f};

// Two bars, like a player's pause key; drawn, so it needs no text.
gw::Button& addPauseButton(gw::Canvas& hud) {
  gw::Image& back =
      imageWidget("PauseButton", hud.transform(), {{0, 1}, {0, 1}, {0.5f, 0.5f}, {75, -75}, {100, 100}}, kButtonFill);
  // Bars 14 wide centred at -14 and 14 cover -21 to -7 and 7 to 21, so the gap between them is as
  // wide as a bar.
  for (const float x : {-14.0f, 14.0f})
    imageWidget("Bar", back.transform(), {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {x, 0}, {14, 48}}, kLabelColor)
        .setRaycastTarget(false);
  return *back.gameObject().addComponent<gw::Button>();
}

GameObject& buildPauseWindow(gw::Transform& parent, PauseMenu& menu, GameMenu& game, PictureTaker& pictures) {
  // The 5 must match the rows placed below, 0 to 4; another button needs a larger count or it
  // falls outside the window.
  GameObject& window = menuWindow("PauseWindow", parent, {kWindowWidth, menuWindowHeight(5)}, true);
  const float width = kWindowWidth - 2 * kMenuPadding;
  menuHeading(window, kWindowWidth, "pause_title");
  gw::Button& resume = menuButton("Resume", window.transform(), menuRow(0, kMenuPadding, width), "pause_resume");
  resume.onClick().addListener(&menu, &PauseMenu::resume);
  // With Resume as the close button, dismissing this window by key also runs `resume` and restarts
  // time, instead of merely hiding the window.
  standOverTheGame(window, resume);
  menuButton("Settings", window.transform(), menuRow(1, kMenuPadding, width), "menu_settings")
      .onClick()
      .addListener(&menu, &PauseMenu::showSettings);
  menuButton("Controls", window.transform(), menuRow(2, kMenuPadding, width), "pause_controls")
      .onClick()
      .addListener(&menu, &PauseMenu::showControls);
  menuButton("TakePicture", window.transform(), menuRow(3, kMenuPadding, width), "pause_picture")
      .onClick()
      .addListener(&pictures, &PictureTaker::takePicture);
  // The level is loaded while time is still stopped; `onDestroy` sets the scale back to 1 when
  // this menu goes away with the scene.
  menuButton("MainMenu", window.transform(), menuRow(4, kMenuPadding, width), "pause_main_menu")
      .onClick()
      .addListener(&game, [&game] { game.LoadLevel(GameMenu::kMainMenuBuildIndex); });
  return window;
}

// Over the menus, so it is read while the pause window is open too; it takes no pointer.
UILocalization& addPictureNotice(gw::Canvas& canvas) {
  gw::Text& text = localizedLabelWidget("PictureNotice", canvas.transform(),
                                        gw::RectLayout::centredAt({0.5f, 1}, {0, -165}, {1100, 70}), kMenuFontSize,
                                        PictureTaker::kSavedKey);
  text.setRaycastTarget(false);
  text.gameObject().setActive(false);
  return *text.gameObject().getComponent<UILocalization>();
}

}  // namespace

void PauseMenu::pause() {
  paused_ = true;
  gw::Time::setTimeScale(0);
  // The controls help may be open during play, so it is dismissed first and the pause window comes
  // up alone.
  if (controls && controls->isOpen()) controls->dismiss();
  showPauseWindow();
}

// Sets the time scale to 1 rather than to a remembered value, and hides the pages whichever of
// them is showing. Clearing `paused_` also stops `update` from bringing the pause window back.
void PauseMenu::resume() {
  paused_ = false;
  gw::Time::setTimeScale(1);
  for (GameObject* page : {pauseWindow.get(), settingsWindow.get(), controlsPage.get()})
    if (page) page->setActive(false);
}

void PauseMenu::showSettings() {
  if (pauseWindow) pauseWindow->setActive(false);
  if (settingsWindow) settingsWindow->setActive(true);
}

// Nothing here waits for the help to close. `update` later finds the game paused with no page open
// and shows the pause window again.
void PauseMenu::showControls() {
  if (pauseWindow) pauseWindow->setActive(false);
  if (controls) controls->open();
}

void PauseMenu::showPauseWindow() {
  if (settingsWindow) settingsWindow->setActive(false);
  if (pauseWindow) pauseWindow->setActive(true);
}

// Any page reachable while paused has to be counted here; one left out would get the pause window
// shown along with it on the next update.
bool PauseMenu::pageOpen() const {
  return (pauseWindow && pauseWindow->activeSelf()) || (settingsWindow && settingsWindow->activeSelf()) ||
         (controlsPage && controlsPage->activeSelf()) || (controls && controls->isOpen());
}

// Closing the menus is the window stack's: "Pause" and "Back" close the top page the way its
// button does, and Resume resumes.
void PauseMenu::update() {
  if (!paused_ && gw::VirtualInput::buttonDown(kPauseButton) && gw::ModalWindow::mayOpen()) {
    pause();
    return;
  }
  // The controls help closes by its own button: the pause window comes back.
  if (paused_ && !pageOpen()) showPauseWindow();
}

// Leaving the scene while paused must not leave the next one frozen.
void PauseMenu::onDestroy() {
  // The world is checked first because time is only reset while one still exists.
  if (paused_ && gw::World::tryCurrent()) gw::Time::setTimeScale(1);
}

PauseMenu& buildPauseMenu(gw::Canvas& hud) {
  // Placed relative to the HUD's own sorting order, so the menus stay above it if that order
  // changes.
  gw::Canvas& canvas = menuCanvas("Menus", hud.sortingOrder() + kMenusAboveHud);
  // The three components come before the windows because the buttons built below are connected to
  // them.
  auto* menu = canvas.gameObject().addComponent<PauseMenu>();
  auto* game = canvas.gameObject().addComponent<GameMenu>();
  auto* pictures = canvas.gameObject().addComponent<PictureTaker>();
  pictures->notice = &addPictureNotice(canvas);
  menu->pauseWindow = &buildPauseWindow(canvas.transform(), *menu, *game, *pictures);
  const SettingsWindow settings = buildSettingsWindow(canvas.transform());
  standOverTheGame(*settings.window, *settings.back);
  // Leaving the settings leads back to the pause window, not to the game, so time stays stopped.
  // Keys that close the settings act through this same button.
  settings.back->onClick().addListener(menu, &PauseMenu::showPauseWindow);
  menu->settingsWindow = settings.window;
  menu->controlsPage = settings.controlsPage;
  menu->controls = &buildControlsOverlay(canvas.transform());
  addPauseButton(hud).onClick().addListener(menu, &PauseMenu::pause);
  return *menu;
}
