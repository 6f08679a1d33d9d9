#pragma once
// The building scene of BuildFixture with the player's tools on screen: the quick menu bar, the
// catalogue window with its open button, and the equipment with its hand under the camera, on
// a 1920x1080 screen whose canvas maps one unit to one pixel. Taps go through the pointer, as a
// player's finger does; reward progress lives in a preference store of the test's own.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "engine/input/input_system.h"
#include "engine/platform/data_directory.h"
#include "engine/platform/preferences.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/widget_factory.h"
#include "game/content/catalogue_window_panel.h"
#include "game/content/game_resources.h"
#include "game/content/quick_bar_panel.h"
#include "game/tools/equip_tools.h"
#include "game/tools/hammer.h"
#include "game/tools/ui_block_selection.h"
#include "game/tools/ui_catalogue_toggle.h"
#include "game/tools/ui_quick_menu_bar.h"
#include "tests/engine/platform/platform_test_support.h"
#include "tests/game/support/build_fixture.h"

namespace gw::test {

class ToolsFixture : public BuildFixture {
 protected:
  void SetUp() override {
    registerGameResources();
    setDataDirectoryOverride(prefsFolder.path());
    Preferences::reload();
    BuildFixture::SetUp();
    UiSystem::install(t.world());
    Canvas& canvas = createCanvas();
    quickBar = buildQuickBarPanel(canvas.transform());
    catalogue = buildCatalogueWindowPanel(canvas.transform());
    GameObject& hand = t.spawn("Hand", &camera->gameObject());
    equipment = t.spawn("Equipment").addComponent<EquipTools>();
    equipment->toolsparent = &hand.transform();
    beforeFirstFrame();
    t.step();
  }
  void TearDown() override {
    setDataDirectoryOverride({});
    Preferences::reload();
  }
  virtual void beforeFirstFrame() {}

  // ---- taps ----

  RawInputState& raw() { return t.world().findSystem<InputSystem>()->raw(); }
  void tapAt(Vec2 point) {
    raw().moveMouseTo(point);
    raw().pressMouseButton(MouseButton::Left);
    t.step();
    raw().releaseMouseButton(MouseButton::Left);
    t.step();
  }
  void tapWidget(const GameObject& widget) {
    const Rect bounds = widget.getComponent<RectTransform>()->screenBounds();
    tapAt({bounds.x + bounds.width / 2, bounds.y + bounds.height / 2});
  }
  void tapSlot(int slot) { tapWidget(slotObject(slot)); }
  void toggleCatalogue() { tapWidget(catalogue.openButton->gameObject()); }

  // ---- what the screen shows ----

  GameObject& slotObject(int slot) const { return quickBar.slots[static_cast<std::size_t>(slot)]->gameObject(); }
  GameObject& slotChild(int slot, int child) const {
    return slotObject(slot).transform().getChild(child)->gameObject();
  }
  bool highlighted(int slot) const { return slotChild(slot, 1).activeSelf(); }
  bool windowOpen() const { return catalogue.window->activeSelf(); }

  // The entries of a list that stay after this frame, in list order.
  static std::vector<GameObject*> entries(const Transform& container) {
    std::vector<GameObject*> kept;
    for (Transform* child : container.children())
      if (!child->gameObject().isDestroyPending()) kept.push_back(&child->gameObject());
    return kept;
  }
  std::vector<GameObject*> blockEntries() const { return entries(*catalogue.blockcontainer); }
  std::vector<GameObject*> toolEntries() const { return entries(*catalogue.toolcontainer); }
  // The entry of block record `name` (the empty entry comes first).
  GameObject& blockEntry(std::string_view name) {
    return *blockEntries().at(static_cast<std::size_t>(blockIndex(name)) + 1);
  }
  GameObject& toolEntry(EquipmentTypes type) { return *toolEntries().at(static_cast<std::size_t>(toolIndex(type))); }
  static GameObject* child(GameObject& parent, int index) {
    Transform* found = parent.transform().getChild(index);
    return found && !found->gameObject().isDestroyPending() ? &found->gameObject() : nullptr;
  }

  std::int16_t toolIndex(EquipmentTypes type) const {
    for (std::size_t i = 0; i < manager->cTools.size(); ++i)
      if (manager->cTools[i].Type() == type) return static_cast<std::int16_t>(i);
    ADD_FAILURE() << "no tool of type " << static_cast<int>(type);
    return 0;
  }

  // ---- the player's verbs ----

  // Selects `slot` (unless it already is), opens the catalogue and taps `entry` there.
  template <class PickEntry>
  void fill(int slot, PickEntry pick) {
    if (QMSelection::selectedSlot() != slot) tapSlot(slot);
    if (!windowOpen()) toggleCatalogue();
    tapWidget(pick());
  }
  void fillWithBlock(int slot, std::string_view name) {
    fill(slot, [&]() -> GameObject& { return blockEntry(name); });
  }
  void fillWithTool(int slot, EquipmentTypes type) {
    fill(slot, [&]() -> GameObject& { return toolEntry(type); });
  }
  void fillEmpty(int slot) {
    fill(slot, [&]() -> GameObject& { return *blockEntries().front(); });
  }

  // The objects in the hand that stay after this frame.
  std::vector<GameObject*> handObjects() const { return entries(*equipment->toolsparent); }

  TemporaryDirectory prefsFolder;
  QuickBarPanel quickBar;
  CatalogueWindowPanel catalogue;
  EquipTools* equipment = nullptr;
};

}  // namespace gw::test
