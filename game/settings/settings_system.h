#pragma once
// Applies the stored settings that belong to no scene, at the start of every frame, so a change
// shows at once and holds across scene loads: the sound volume as the mixer's master volume,
// the interface scale as the reference resolution of every root canvas (a larger scale is a
// smaller reference, so every widget grows alike), the graphics quality to the renderer (logged
// at every change, with why), the player's bindings and the window's settings.
#include <optional>
#include <string>

#include "engine/math/vec2.h"
#include "engine/render/render_system.h"
#include "engine/scene/world.h"
#include "game/settings/control_bindings.h"
#include "game/settings/desktop_window.h"

class SettingsSystem final : public gw::FrameSystem {
 public:
  // Logs, once, the settings the run starts with (the window's only for a window on the desktop).
  SettingsSystem();

  // "look sensitivity 100%, normal look, sound volume 100%, interface scale 100%"
  static std::string describe();
  // "windowed, vsync on, frame cap off"; logged at the start of a run on the desktop.
  static std::string describeWindow();
  // What a root canvas lays out for at the stored interface scale.
  static gw::Vec2 canvasReferenceResolution();
  // The player's choice; else Low on a renderer that runs on the CPU, where High would cost the
  // frame rate, and High elsewhere.
  static gw::RenderQuality graphicsQuality();
  // All at once, outside a frame: at start-up and in tests.
  static void applyNow();

  void beginFrame() override;

 private:
  std::optional<gw::RenderQuality> announced_;  // the quality the log last named
  ControlBindings::Applier bindings_;
  DesktopWindow::Applier window_;
};
