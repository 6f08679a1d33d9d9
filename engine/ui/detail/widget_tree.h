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

// `skip`, when given, is left out with everything below it (the live window, drawn last).
void drawWidgetTree(GameObject& root, UiMeshWriter& writer, const GameObject* skip = nullptr);
GameObject* hitTestWidgetTree(GameObject& root, Vec2 point, int pointerId);

}  // namespace gw::detail
