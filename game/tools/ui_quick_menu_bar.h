#pragma once
// The on-screen row of six held-item slots: shows the slot model (QMSelection) and turns taps
// and the desktop keys "Slot1".."Slot6" into selections, which switch the mode, the held tool
// and the build preview. One per scene; it publishes itself in its scene on its first frame.
//
//   state          | selectedSlot | highlight | entered by
//   none selected  | -1           | none      | tapping the selected slot; filling it from the catalogue
//   slot k         | k            | on k      | tapping slot k while it is not selected; the first frame (k = 0)
#include <array>
#include <cstdint>

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/ui/ui_event.h"
#include "game/building/catalogue_records.h"
#include "game/building/qm_selection.h"
#include "game/core/scene_instance.h"

namespace gw {
class Button;
class GameObject;
class Transform;
}  // namespace gw

class uiQuickMenuBar : public gw::Component {
 public:
  static gw::Ref<uiQuickMenuBar> instance() { return SceneInstance<uiQuickMenuBar>::find(); }

  // Its children 0..5 are the slot buttons; each has the icon image as child 0 and the
  // selection highlight as child 1.
  gw::Ref<gw::Transform> selectionBar;
  SpriteRef emptyIcon;  // shown by a slot that holds nothing

  void SelectSlot(int index);
  // Stores the item and shows its icon; the selection, the mode and the held tool stay.
  void SetSlot(int index, const QMBItem& data);
  // Puts the item into the selected slot and deselects it, so the player taps it to use it.
  // Nothing happens while no slot is selected.
  void SetSelectedSlot(const QMBItem& data);

 protected:
  void start() override;
  void onEnable() override;
  void onDisable() override;
  void update() override;

 private:
  void listenToSlots();
  void selectionStatus(bool active);
  void selectItem(const QMBItem& item);
  void showIcon(int index, const QMBItem& item);
  gw::Transform* slotNode(int index) const;
  gw::GameObject* slotChild(int index, int child) const;

  // The bar may be hidden and shown again (with the walking controls, say); its taps must work
  // again afterwards, so the listeners follow enable and disable after the first frame.
  struct SlotListener {
    gw::Ref<gw::Button> button;
    gw::ListenerId id;
  };
  std::array<SlotListener, QMSelection::btnCount> slotListeners_{};
  bool slotsReady_ = false;
};
