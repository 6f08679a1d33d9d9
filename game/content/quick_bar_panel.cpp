/*
 * Builds the quick bar's widgets from the root down and hands back pointers to them. Each slot is
 * a button on its own background image, placed from the bar's left edge by its index. The bar
 * component goes on the root once the slots exist, and is then given that root and the empty icon.
 */
#include "game/content/quick_bar_panel.h"

#include <string>

#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/widget_factory.h"
#include "game/content/panel_parts.h"
#include "game/tools/ui_quick_menu_bar.h"

namespace {

constexpr float kIconInset = 14;
constexpr float kKeyLabelSide = 30;

gw::Button& buildSlot(gw::Transform& bar, int index) {
  // Anchored to the bar's left edge at mid-height. Slot 0 starts at 12 and each next one 132
  // further, so slot 5 spans 672 to 792 and leaves the same gap of 12 before the bar's end at 804.
  const gw::RectLayout at{{0, 0.5f},
                          {0, 0.5f},
                          {0, 0.5f},
                          {kQuickSlotGap + static_cast<float>(index) * (kQuickSlotSide + kQuickSlotGap), 0},
                          {kQuickSlotSide, kQuickSlotSide}};
  gw::GameObject& slot = gw::createWidget("Slot" + std::to_string(index + 1), &bar, at);
  slot.addComponent<gw::Image>()->setColor(kEntryColor);
  auto& button = *slot.addComponent<gw::Button>();

  // The icon is made first and the highlight second, which fixes their child indexes; a new child
  // belongs after them.
  gw::Image& icon = imageWidget("Icon", slot.transform(), insetLayout(kIconInset), gw::Color::white());
  // Lets a press on the icon reach the slot's button beneath.
  icon.setRaycastTarget(false);
  gw::Image& highlight =
      imageWidget("Highlight", slot.transform(), gw::RectLayout::stretch(), kHighlightColor, frameSprite());
  highlight.setRaycastTarget(false);
  highlight.gameObject().setActive(false);
  // The desktop key that selects the slot, in its top-left corner.
  labelWidget("Key", slot.transform(), {{0, 1}, {0, 1}, {0, 1}, {4, -2}, {kKeyLabelSide, kKeyLabelSide}}, 20,
              std::to_string(index + 1));
  return button;
}

}  // namespace

QuickBarPanel buildQuickBarPanel(gw::Transform& canvas) {
  QuickBarPanel panel;
  gw::GameObject& root =
      gw::createWidget("selectionBar", &canvas, {{0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, kQuickBarBottom}, kQuickBarSize});
  root.addComponent<gw::Image>()->setColor(kPanelColor);
  for (int i = 0; i < QMSelection::btnCount; ++i)
    panel.slots[static_cast<std::size_t>(i)] = &buildSlot(root.transform(), i);
  panel.root = &root;
  panel.bar = root.addComponent<uiQuickMenuBar>();
  // The root's children are the slots alone, in index order, so child i here is slots[i].
  panel.bar->selectionBar = &root.transform();
  panel.bar->emptyIcon = emptySprite();
  return panel;
}
