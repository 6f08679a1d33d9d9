#pragma once
// The mechanisms' panels in a test world: the UI system with one canvas as the game lays it out
// (1920x1080 here, one unit a pixel), and the configuration windows under the interface manager.
#include "engine/ui/canvas.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/widget_factory.h"
#include "game/content/mechanism_panels.h"
#include "game/player/ui_manager.h"
#include "tests/support/test_world.h"

namespace gw::test {

// After the input system, so that the panels see the pointer in the frame it arrives.
inline Canvas& panelCanvas(TestWorld& t) {
  UiSystem::install(t.world());
  Canvas& canvas = createCanvas("Panels");
  canvas.setMatchWidthOrHeight(1);
  return canvas;
}

struct ConfigWindows {
  MotorConfigPanel motor;
  RotatorConfigPanel rotator;
  UIManager* ui = nullptr;
};

inline ConfigWindows configWindows(TestWorld& t) {
  Canvas& canvas = panelCanvas(t);
  ConfigWindows windows{buildMotorConfigWindow(canvas.transform()), buildRotatorConfigWindow(canvas.transform())};
  windows.ui = t.spawn("Interface").addComponent<UIManager>();
  windows.ui->MotorConfigWindow = windows.motor.window;
  windows.ui->RotatorConfigWindow = windows.rotator.window;
  return windows;
}

}  // namespace gw::test
