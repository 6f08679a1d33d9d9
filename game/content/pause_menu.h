#pragma once
// The sandbox's pause menu: opened by the virtual button "Pause" (Escape, the gamepad's Start)
// or the on-screen pause button, it stops the game's clock and offers Resume, Settings, the
// controls help, a picture of the view (PictureTaker, on the same canvas) and the main menu.
// "Pause" again resumes from any of its pages.
#include "engine/scene/component.h"
#include "engine/scene/object.h"

namespace gw {
class Canvas;
class GameObject;
}  // namespace gw
class ControlsOverlay;

class PauseMenu : public gw::Component {
 public:
  static constexpr const char* kPauseButton = "Pause";

  gw::Ref<gw::GameObject> pauseWindow;
  gw::Ref<gw::GameObject> settingsWindow;
  gw::Ref<gw::GameObject> controlsPage;  // opened from the settings
  gw::Ref<ControlsOverlay> controls;

  bool isPaused() const { return paused_; }
  void pause();
  void resume();
  void showSettings();
  void showControls();
  // Back from a page to the pause window.
  void showPauseWindow();

 protected:
  void update() override;
  void onDestroy() override;

 private:
  bool pageOpen() const;
  bool paused_ = false;
};

// The menus' canvas above the HUD (pause window, settings, controls help) and the pause
// button on `hud`, top left.
PauseMenu& buildPauseMenu(gw::Canvas& hud);
