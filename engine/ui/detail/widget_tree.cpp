/*
 * Walks a widget tree recursively, forwards to draw and backwards to hit-test, so the widget drawn
 * last is the first to be hit. Both walks take graphics and masks from the widgetParts cache and
 * check their enabled state at each visit. A mask limits the widgets below its object, not the
 * object's own graphics.
 */
#include "engine/ui/detail/widget_tree.h"

#include <algorithm>

#include "engine/scene/game_object.h"
#include "engine/ui/detail/widget_parts.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_mesh_writer.h"

namespace gw::detail {
namespace {

Rect intersection(const Rect& a, const Rect& b) {
  const Vec2 lo{std::max(a.xMin(), b.xMin()), std::max(a.yMin(), b.yMin())};
  // Raising hi to at least lo turns disjoint rectangles into an empty one instead of a negative
  // size: spans 0..100 and 150..200 give 150..150.
  const Vec2 hi{std::max(lo.x, std::min(a.xMax(), b.xMax())), std::max(lo.y, std::min(a.yMax(), b.yMax()))};
  return Rect::fromMinMax(lo, hi);
}

bool masks(const WidgetParts& parts) { return parts.mask && parts.mask->enabled(); }

bool hasRaycastTarget(const WidgetParts& parts, int pointerId) {
  for (const Ref<Graphic>& g : parts.graphics)
    if (g && g->enabled() && g->takesPointer(pointerId)) return true;
  return false;
}

void drawObject(GameObject& go, UiMeshWriter& writer, const GameObject* skip) {
  if (!go.activeSelf() || &go == skip) return;
  const RectTransform* rect = findExact<RectTransform>(go);
  // Kept so that the clip can be put back once this subtree is done; otherwise a mask would also
  // cut the siblings that follow.
  const Rect outerClip = writer.clip();
  if (rect) {
    const WidgetParts& parts = widgetParts(*rect);
    bool placed = false;
    for (const Ref<Graphic>& graphic : parts.graphics) {
      if (!graphic || !graphic->enabled()) continue;
      // The transform is set once, and only when an enabled graphic is about to draw.
      if (!placed) writer.setTransform(go.transform());
      placed = true;
      graphic->populate(writer, *rect);
    }
    // Set after the object's own graphics and before its children. Intersecting with the outer
    // clip means nested masks can only narrow the visible area.
    if (masks(parts)) writer.setClip(intersection(outerClip, rect->screenBounds()));
  }
  // Reached without a RectTransform too, so a plain grouping object still shows its children.
  for (Transform* child : go.transform().children()) drawObject(child->gameObject(), writer, skip);
  writer.setClip(outerClip);
}

GameObject* hitObject(GameObject& go, Vec2 point, int pointerId) {
  if (!go.activeSelf()) return nullptr;
  const RectTransform* rect = findExact<RectTransform>(go);
  const WidgetParts* parts = rect ? &widgetParts(*rect) : nullptr;
  // A point outside the mask rules out the whole subtree, but the object itself is still tested at
  // the end.
  const bool childrenClipped = parts && masks(*parts) && !rect->screenBounds().contains(point);
  if (!childrenClipped) {
    const auto& children = go.transform().children();
    // Later siblings are drawn on top, so they are asked first.
    for (auto child = children.rbegin(); child != children.rend(); ++child)
      if (GameObject* hit = hitObject((*child)->gameObject(), point, pointerId)) return hit;
  }
  return parts && hasRaycastTarget(*parts, pointerId) && rect->containsScreenPoint(point) ? &go : nullptr;
}

}  // namespace

void drawWidgetTree(GameObject& root, UiMeshWriter& writer, const GameObject* skip) {
  // The recursion looks only at activeSelf, so inactive ancestors of the root have to be ruled out
  // here.
  if (root.activeInHierarchy()) drawObject(root, writer, skip);
}

GameObject* hitTestWidgetTree(GameObject& root, Vec2 point, int pointerId) {
  return root.activeInHierarchy() ? hitObject(root, point, pointerId) : nullptr;
}

}  // namespace gw::detail
