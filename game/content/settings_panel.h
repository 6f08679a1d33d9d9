#pragma once
// The settings window, shared by the main menu and the pause menu: the language (three
// toggles), look sensitivity, inverted look, sound volume, interface scale, graphics (Low or
// High), fullscreen, vertical sync and the frame cap, each stored at once, the Controls page
// (controls_page.h), and a Back button the owner wires to whatever it came from.
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "game/settings/game_settings.h"

namespace gw {
class Button;
class GameObject;
class Text;
class Toggle;
class Transform;
}  // namespace gw

// Shows the stored values whenever the window opens and after every change.
class SettingsPanel : public gw::Component {
 public:
  struct Stepper {
    const PercentSetting* setting;
    gw::Ref<gw::Text> value;
  };
  std::vector<Stepper> steppers;
  gw::Ref<gw::Toggle> invertLook;
  gw::Ref<gw::Toggle> graphicsLow, graphicsHigh;
  gw::Ref<gw::Toggle> fullscreen;
  gw::Ref<gw::Toggle> vsync;
  gw::Ref<gw::Text> frameCap;

  void refresh();

 protected:
  void onEnable() override { refresh(); }
  void update() override;
};

struct SettingsWindow {
  gw::Ref<gw::GameObject> window;  // hidden until shown
  gw::Ref<gw::Button> back;
  gw::Ref<gw::GameObject> controlsPage;  // opened from the window, hidden until shown
};

SettingsWindow buildSettingsWindow(gw::Transform& parent);
