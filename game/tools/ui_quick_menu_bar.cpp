/*
 * Turns taps and key presses on the slots into one shared selection and carries out what the
 * chosen item calls for. Both inputs end in SelectSlot, which moves the index in QMSelection and
 * the highlight, then hands the item to selectItem to change mode, equipment or preview. SetSlot
 * changes a slot's content alone. Filling the slots comes first in start(), before the listeners
 * and the first selection.
 */
#include "game/tools/ui_quick_menu_bar.h"

#include <memory>
#include <string>

#include "engine/input/virtual_input.h"
#include "engine/platform/log.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "game/building/build_manager.h"
#include "game/core/mode_controller.h"
#include "game/tools/equip_tools.h"

namespace {

constexpr int kIconChild = 0;
constexpr int kHighlightChild = 1;
constexpr std::array<const char*, QMSelection::btnCount> kSlotButtons{"Slot1", "Slot2", "Slot3",
                                                                      "Slot4", "Slot5", "Slot6"};

// The icon of what the item points at, or none for an empty item or one outside the catalogue.
SpriteRef iconOf(const QMBItem& item) {
  const BuildManager* manager = BuildManager::instance().get();
  if (!manager || item.index < 0) return nullptr;
  const auto index = static_cast<std::size_t>(item.index);
  switch (item.type) {
    // The size itself is already out of range: with 3 tools, indices 0 to 2 have icons and 3 gives
    // none.
    case QMBItem::qmbTypes::Tool: return index < manager->cTools.size() ? manager->cTools[index].Icon() : nullptr;
    case QMBItem::qmbTypes::Block: return index < manager->cObjects.size() ? manager->cObjects[index].Icon() : nullptr;
    case QMBItem::qmbTypes::Empty: break;
  }
  return nullptr;
}

// The bar may start before the equipment on a scene's first frames.
void unequip() {
  if (EquipTools* equipment = EquipTools::instance().get()) equipment->Unequip();
}

}  // namespace

void uiQuickMenuBar::start() {
  SceneInstance<uiQuickMenuBar>::publish(*this);
  for (int i = 0; i < QMSelection::btnCount; ++i) {
    QMSelection::items()[static_cast<std::size_t>(i)] = std::make_shared<QMBItem>();
    showIcon(i, *QMSelection::items()[static_cast<std::size_t>(i)]);
  }
  // Until this is set, onEnable leaves the hooking up to start(), so no button gets the listener
  // twice.
  slotsReady_ = true;
  listenToSlots();
  SelectSlot(0);
}

void uiQuickMenuBar::onEnable() {
  if (slotsReady_) listenToSlots();
}

void uiQuickMenuBar::onDisable() {
  // Each record is cleared even if its button is gone, so a disable before the first frame, or a
  // second one, finds nothing to remove.
  for (SlotListener& listener : slotListeners_) {
    if (gw::Button* button = listener.button.get()) button->onClick().removeListener(listener.id);
    listener = {};
  }
}

void uiQuickMenuBar::listenToSlots() {
  for (int i = 0; i < QMSelection::btnCount; ++i) {
    gw::Transform* node = slotNode(i);
    gw::Button* button = node ? node->gameObject().getComponent<gw::Button>() : nullptr;
    if (!button) {
      gw::logWarning("Quick menu slot " + std::to_string(i) + " has no button");
      // The slot can still be selected by its key.
      continue;
    }
    // The id is kept beside its button for onDisable to remove; i is captured by value, so each
    // button selects its own slot.
    slotListeners_[static_cast<std::size_t>(i)] = {button,
                                                   button->onClick().addListener(this, [this, i] { SelectSlot(i); })};
  }
}

void uiQuickMenuBar::update() {
  // Keys that go down in the same frame all count, in slot order: with Slot2 and Slot5 together,
  // index 4 ends up selected.
  for (int i = 0; i < QMSelection::btnCount; ++i)
    if (gw::VirtualInput::buttonDown(kSlotButtons[static_cast<std::size_t>(i)])) SelectSlot(i);
}

void uiQuickMenuBar::SelectSlot(int index) {
  if (index < 0 || index >= QMSelection::btnCount) {
    gw::logWarning("No quick menu slot " + std::to_string(index));
    return;
  }
  if (index == QMSelection::selectedSlot()) {
    // selectionStatus finds the slot through selectedSlot(), so the highlight must go off before
    // the index becomes -1.
    selectionStatus(false);
    QMSelection::selectedSlot() = -1;
    ModeController::setMode(PlayerMode::Normal);
    unequip();
    return;
  }
  // The same order matters in a change from 2 to 4: slot 2 goes dark while the index is still 2,
  // and slot 4 lights up once it is 4.
  if (QMSelection::selectedSlot() != -1) selectionStatus(false);
  QMSelection::selectedSlot() = index;
  selectionStatus(true);
  if (const QMBItem* item = QMSelection::selectedItem()) selectItem(*item);
}

void uiQuickMenuBar::selectItem(const QMBItem& item) {
  switch (item.type) {
    case QMBItem::qmbTypes::Tool: {
      EquipTools* equipment = EquipTools::instance().get();
      const bsToolData* tool = QMSelection::selectedTool();
      // Unlike the other cases, this one sets no mode itself and does not unequip first.
      if (equipment && tool) equipment->Equip(*tool);
      break;
    }
    case QMBItem::qmbTypes::Block:
      unequip();
      if (BuildManager* manager = BuildManager::instance().get()) manager->SetBuildPreview(item.index);
      ModeController::setMode(PlayerMode::BuildTool);
      break;
    case QMBItem::qmbTypes::Empty:
      ModeController::setMode(PlayerMode::Normal);
      unequip();
      break;
  }
}

void uiQuickMenuBar::SetSlot(int index, const QMBItem& data) {
  if (index < 0 || index >= QMSelection::btnCount) {
    gw::logWarning("No quick menu slot " + std::to_string(index));
    return;
  }
  // A new object takes the slot, so a holder of the old pointer keeps the old item unchanged.
  QMSelection::items()[static_cast<std::size_t>(index)] = std::make_shared<QMBItem>(data);
  showIcon(index, data);
}

void uiQuickMenuBar::showIcon(int index, const QMBItem& item) {
  gw::GameObject* icon = slotChild(index, kIconChild);
  if (!icon) return;
  // An empty item shows emptyIcon, while a tool or block with no icon in the catalogue gives null,
  // which hides the icon object.
  SpriteRef sprite = item.type == QMBItem::qmbTypes::Empty ? emptyIcon : iconOf(item);
  icon->setActive(sprite != nullptr);
  if (gw::Image* image = icon->getComponent<gw::Image>()) image->setSprite(std::move(sprite));
}

void uiQuickMenuBar::SetSelectedSlot(const QMBItem& data) {
  if (QMSelection::selectedSlot() == -1) return;
  const int slot = QMSelection::selectedSlot();
  SetSlot(slot, data);
  // The slot is still the selected one, so this takes SelectSlot's deselecting branch: the index
  // goes to -1, the mode to Normal, and the held tool is put away.
  SelectSlot(slot);
}

void uiQuickMenuBar::selectionStatus(bool active) {
  if (gw::GameObject* highlight = slotChild(QMSelection::selectedSlot(), kHighlightChild)) highlight->setActive(active);
}

gw::Transform* uiQuickMenuBar::slotNode(int index) const {
  gw::Transform* bar = selectionBar.get();
  return bar ? bar->getChild(index) : nullptr;
}

// Null if the bar, the slot or the child is missing, so callers need a single check.
gw::GameObject* uiQuickMenuBar::slotChild(int index, int child) const {
  gw::Transform* node = slotNode(index);
  gw::Transform* found = node ? node->getChild(child) : nullptr;
  return found ? &found->gameObject() : nullptr;
}
