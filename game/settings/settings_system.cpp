/*
 * Polls the stored preferences and pushes them into whichever engine services exist at that
 * moment: the mixer, the renderer and the canvases of the active and persistent scenes. beginFrame
 * goes through applyNow, so a service that appears late is picked up in a following frame. The
 * text builders read the same GameSettings getters, so the log and the applied values share one
 * source.
 */
#include "game/settings/settings_system.h"

#include "engine/audio/audio_system.h"
#include "engine/platform/log.h"
#include "engine/platform/window_state.h"
#include "engine/ui/canvas.h"
#include "game/settings/game_settings.h"

namespace {

void applySoundVolume() {
  if (gw::AudioSystem* audio = gw::AudioSystem::current())
    audio->mixer().setMasterVolume(static_cast<float>(GameSettings::percent(GameSettings::kSoundVolume)) / 100.0f);
}

// Looks at root objects only, so a canvas deeper in the hierarchy keeps its own reference. The
// comparison keeps an unchanged canvas from being set again every frame.
void applyUiScale(gw::Scene& scene, gw::Vec2 reference) {
  for (gw::GameObject* root : scene.rootObjects())
    if (gw::Canvas* canvas = root->getComponent<gw::Canvas>())
      if (canvas->referenceResolution() != reference) canvas->setReferenceResolution(reference);
}

const char* nameOf(gw::RenderQuality quality) { return quality == gw::RenderQuality::High ? "High" : "Low"; }

void applyGraphics() {
  gw::RenderSystem* render = gw::RenderSystem::current();
  if (render && !render->isHeadless()) render->setQuality(SettingsSystem::graphicsQuality());
}

std::string whyGraphics(const gw::RenderSystem& render) {
  if (GameSettings::graphicsChoice() != GameSettings::GraphicsChoice::Automatic) return "as chosen in Settings";
  return (render.isSoftwareRenderer() ? "chosen for the software renderer " : "chosen for the renderer ") +
         render.rendererName();
}

}  // namespace

SettingsSystem::SettingsSystem() {
  gw::logInfo("Settings: " + describe());
  if (gw::WindowState::onDesktop()) gw::logInfo("Window: " + describeWindow());
}

std::string SettingsSystem::describeWindow() {
  using namespace GameSettings;
  // Read once, so the test for 0 and the printed number come from the same value.
  const int cap = frameCap();
  return std::string(fullscreen() ? "fullscreen" : "windowed") + (vsync() ? ", vsync on" : ", vsync off") +
         ", frame cap " + (cap ? std::to_string(cap) : "off");
}

std::string SettingsSystem::describe() {
  using namespace GameSettings;
  const auto shown = [](const PercentSetting& setting) { return std::to_string(percent(setting)) + "%"; };
  return "look sensitivity " + shown(kLookSensitivity) + (invertLook() ? ", inverted look" : ", normal look") +
         ", sound volume " + shown(kSoundVolume) + ", interface scale " + shown(kUiScale);
}

gw::Vec2 SettingsSystem::canvasReferenceResolution() {
  return gw::Canvas::kDefaultReferenceResolution *
         (100.0f / static_cast<float>(GameSettings::percent(GameSettings::kUiScale)));
}

gw::RenderQuality SettingsSystem::graphicsQuality() {
  switch (GameSettings::graphicsChoice()) {
    case GameSettings::GraphicsChoice::Low: return gw::RenderQuality::Low;
    case GameSettings::GraphicsChoice::High: return gw::RenderQuality::High;
    case GameSettings::GraphicsChoice::Automatic: break;
  }
  const gw::RenderSystem* render = gw::RenderSystem::current();
  // With no renderer at all, Automatic falls through to High.
  return render && render->isSoftwareRenderer() ? gw::RenderQuality::Low : gw::RenderQuality::High;
}

void SettingsSystem::beginFrame() {
  applyNow();
  bindings_.update();
  window_.update();
  const gw::RenderSystem* render = gw::RenderSystem::current();
  // announced_ starts empty and so differs from any quality, which makes the first frame with a
  // real renderer log once.
  if (!render || render->isHeadless() || announced_ == render->quality()) return;
  announced_ = render->quality();
  gw::logInfo(std::string("Graphics: ") + nameOf(render->quality()) + ", " + whyGraphics(*render));
}

void SettingsSystem::applyNow() {
  applySoundVolume();
  applyGraphics();
  gw::World* world = gw::World::tryCurrent();
  // Sound and graphics need no world, so they are applied before this exit; only the interface
  // scale waits.
  if (!world) return;
  const gw::Vec2 reference = canvasReferenceResolution();
  applyUiScale(world->activeScene(), reference);
  applyUiScale(world->persistentScene(), reference);
}
