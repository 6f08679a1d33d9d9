/*
 * Gives each visible child a cell by counting upwards and deriving column and row from the count.
 */
#include "game/tools/ui_grid_layout.h"

#include <algorithm>

#include "engine/scene/game_object.h"
#include "engine/ui/rect_transform.h"

void uiGridLayout::lateUpdate() {
  // Zero or negative columns act as one, which also keeps the division below from dividing by
  // zero.
  const int perRow = std::max(1, columns);
  int cell = 0;
  for (gw::Transform* child : transform().children()) {
    gw::GameObject& entry = child->gameObject();
    if (entry.isDestroyPending() || !entry.activeSelf()) continue;
    gw::RectTransform* rect = entry.getComponent<gw::RectTransform>();
    if (!rect) continue;
    // With the default sizes and 6 columns, cell 7 is column 1, row 1: x = 130, y = -130, negative
    // because rows run downwards.
    const gw::Vec2 at{static_cast<float>(cell % perRow) * (cellSize.x + spacing.x),
                      -static_cast<float>(cell / perRow) * (cellSize.y + spacing.y)};
    const gw::RectLayout layout{{0, 1}, {0, 1}, {0, 1}, at, cellSize};
    // Only real changes: every layout change makes every widget size stale.
    if (rect->layout() != layout) rect->setLayout(layout);
    ++cell;
  }
}
