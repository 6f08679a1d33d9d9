/*
 * Mirrors the build manager's mirror axis onto the button every frame, as a face colour and a
 * localized label. Without a manager the axis counts as off.
 */
#include "game/tools/ui_mirror_state.h"

#include "engine/scene/game_object.h"
#include "engine/ui/image.h"
#include "game/building/build_manager.h"
#include "game/localization/ui_localization.h"

namespace {

const char* keyOf(MirrorBuilding::Axis axis) {
  switch (axis) {
    case MirrorBuilding::Axis::X: return uiMirrorState::kAcrossXKey;
    case MirrorBuilding::Axis::Z: return uiMirrorState::kAcrossZKey;
    case MirrorBuilding::Axis::Off: break;
  }
  return uiMirrorState::kOffKey;
}

}  // namespace

// Read every frame: the plane also goes off by itself (its group destroyed, undone, split).
void uiMirrorState::update() {
  const BuildManager* manager = BuildManager::instance().get();
  const MirrorBuilding::Axis axis = manager ? manager->mirror.axis() : MirrorBuilding::Axis::Off;
  if (gw::Image* image = face.get()) image->setColor(axis == MirrorBuilding::Axis::Off ? offColor : onColor);
  UILocalization* label = state.get();
  // The label's key doubles as the memory of what is shown, so translation runs only when the axis
  // changes.
  if (!label || label->Key == keyOf(axis)) return;
  label->Key = keyOf(axis);
  // The text object has to be set up before Localize writes to it.
  if (!label->IsHasTextObject()) label->InitializeTextObject();
  label->Localize();
}
