// Private to the UI module: walks one canvas's tree of widgets in drawing order (parents under
// children, siblings in order) to fill the draw list, and the other way round to find the topmost
// raycast target under a screen point. Inactive objects and disabled components take no part.
#pragma once

#include "engine/math/vec2.h"

namespace gw {
class GameObject;
class UiMeshWriter;
}  // namespace gw

namespace gw::detail {

void drawWidgetTree(GameObject& root, UiMeshWriter& writer);
GameObject* hitTestWidgetTree(GameObject& root, Vec2 point, int pointerId);

}  // namespace gw::detail
