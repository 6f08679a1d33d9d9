#pragma once
// The quick menu bar as scene content: six slot buttons "Slot1".."Slot6" in a row at the bottom
// centre of the screen, each with its icon (child 0) and selection highlight (child 1), on the
// bar's node, which carries the uiQuickMenuBar. Sized in units of a canvas that holds its whole
// 1920x1080 reference on every screen.
#include <array>

#include "engine/math/vec2.h"
#include "game/building/qm_selection.h"

namespace gw {
class Button;
class GameObject;
class Transform;
}  // namespace gw
class uiQuickMenuBar;

inline constexpr float kQuickSlotSide = 120;
inline constexpr float kQuickSlotGap = 12;
inline constexpr gw::Vec2 kQuickBarSize{
    QMSelection::btnCount * kQuickSlotSide + (QMSelection::btnCount + 1) * kQuickSlotGap,
    kQuickSlotSide + 2 * kQuickSlotGap};
inline constexpr float kQuickBarBottom = 16;  // from the screen's bottom edge

struct QuickBarPanel {
  gw::GameObject* root = nullptr;  // the bar's node, `selectionBar`
  uiQuickMenuBar* bar = nullptr;
  std::array<gw::Button*, QMSelection::btnCount> slots{};
};

QuickBarPanel buildQuickBarPanel(gw::Transform& canvas);
