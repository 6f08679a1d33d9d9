/*
 * Works out a widget's rectangle from its anchors, pivot and size delta within the parent's
 * rectangle, and keeps the object's Transform in step with it. The position is held twice, as
 * anchoredPosition_ and in the Transform; syncedVersion_ tells whether the Transform has been
 * moved from outside since the two last agreed. Geometry setters go through changeGeometry(),
 * which reads such moves, applies the change and then places this widget and those below it again.
 */
#include "engine/ui/rect_transform.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/detail/widget_parts.h"

namespace gw {
namespace {

Vec2 times(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }
Vec2 xy(Vec3 v) { return {v.x, v.y}; }

}  // namespace

RectTransform::RectTransform() { ++layoutStamp_; }

RectTransform::~RectTransform() { ++layoutStamp_; }

RectTransform* RectTransform::parentRect() const {
  const Transform* parent = transform().parent();
  return parent ? detail::findExact<RectTransform>(parent->gameObject()) : nullptr;
}

RectTransform::Frame RectTransform::parentFrame() const {
  const RectTransform* parent = parentRect();
  return parent ? Frame{parent->size(), parent->pivot_} : Frame{};
}

Vec2 RectTransform::sizeIn(const Frame& parent) const {
  // With a parent 800 wide, anchors 0 and 1 and a size delta of -20 give 780; with equal anchors
  // the size delta is the whole size.
  return times(parent.size, anchorMax_ - anchorMin_) + sizeDelta_;
}

Vec2 RectTransform::anchorReference(const Frame& parent) const {
  const Vec2 between{lerpUnclamped(anchorMin_.x, anchorMax_.x, pivot_.x),
                     lerpUnclamped(anchorMin_.y, anchorMax_.y, pivot_.y)};
  // Measured from the parent's pivot, the origin of its local space: parent 800 wide, pivot 0.5
  // and both anchors 0 give (0 - 0.5) * 800 = -400, its left edge.
  return times(parent.size, between - parent.pivot);
}

void RectTransform::adoptTransformMoves(const Frame& parent) const {
  const Transform& t = transform();
  if (t.localVersion() == syncedVersion_) return;
  anchoredPosition_ = xy(t.localPosition()) - anchorReference(parent);
  syncedVersion_ = t.localVersion();
}

void RectTransform::placeTransform(const Frame& parent) {
  Transform& t = transform();
  const Vec2 target = anchorReference(parent) + anchoredPosition_;
  const Vec3 current = t.localPosition();
  if (current.x != target.x || current.y != target.y) t.setLocalPosition({target.x, target.y, current.z});
  // Read after the write, so the widget's own placing is not taken for an outside move next time.
  // The z above is passed through untouched.
  syncedVersion_ = t.localVersion();
}

// Visits parents before their children. A child without a RectTransform ends its branch, since
// rectangles further down do not take their frame from this one.
template <class Visit>
void RectTransform::forEachBelow(const RectTransform& top, const Frame& frame, Visit&& visit) {
  const Frame childFrame = top.frameForChildren(frame);
  for (Transform* child : top.transform().children()) {
    if (RectTransform* rect = detail::findExact<RectTransform>(child->gameObject())) {
      visit(*rect, childFrame);
      forEachBelow(*rect, childFrame, visit);
    }
  }
}

// Children keep their anchored positions across the change, so any move made through their
// Transforms is read first, against the geometry it was made in.
template <class Change>
void RectTransform::changeGeometry(Change&& change) {
  const Frame frame = parentFrame();
  adoptTransformMoves(frame);
  forEachBelow(*this, frame, [](RectTransform& r, const Frame& f) { r.adoptTransformMoves(f); });
  change();
  ++layoutStamp_;
  placeTransform(frame);
  forEachBelow(*this, frame, [](RectTransform& r, const Frame& f) { r.placeTransform(f); });
}

RectLayout RectTransform::layout() const { return {anchorMin_, anchorMax_, pivot_, anchoredPosition(), sizeDelta_}; }

void RectTransform::setLayout(const RectLayout& layout) {
  changeGeometry([&] {
    anchorMin_ = layout.anchorMin;
    anchorMax_ = layout.anchorMax;
    pivot_ = layout.pivot;
    sizeDelta_ = layout.sizeDelta;
    // Has to happen inside the change: the adopting pass before it could overwrite the new value
    // with the Transform's old place.
    anchoredPosition_ = layout.anchoredPosition;
  });
}

void RectTransform::setAnchorMin(Vec2 anchor) {
  changeGeometry([&] { anchorMin_ = anchor; });
}
void RectTransform::setAnchorMax(Vec2 anchor) {
  changeGeometry([&] { anchorMax_ = anchor; });
}
void RectTransform::setPivot(Vec2 pivot) {
  changeGeometry([&] { pivot_ = pivot; });
}
void RectTransform::setSizeDelta(Vec2 sizeDelta) {
  changeGeometry([&] { sizeDelta_ = sizeDelta; });
}

Vec2 RectTransform::anchoredPosition() const {
  adoptTransformMoves(parentFrame());
  return anchoredPosition_;
}

// Only this widget moves; the rectangles below it keep their place relative to it.
void RectTransform::setAnchoredPosition(Vec2 position) {
  // Nothing is adopted first, so this position wins over a Transform move that has not been read
  // yet.
  anchoredPosition_ = position;
  placeTransform(parentFrame());
}

void RectTransform::onParentChanged() {
  const Frame frame = parentFrame();
  // If the Transform's local position is unchanged, the anchored position is kept and the widget
  // is placed by it under the new parent.
  adoptTransformMoves(frame);
  placeTransform(frame);
}

Vec2 RectTransform::size() const {
  const SizeStamp now = currentStamp();
  if (cachedSizeStamp_ != now) {
    // parentFrame() asks the parent for its size(), so a stale stamp can send the calculation up
    // through the ancestors.
    cachedSize_ = sizeIn(parentFrame());
    cachedSizeStamp_ = now;
  }
  return cachedSize_;
}

Rect RectTransform::rect() const {
  const Vec2 s = size();
  // The local origin is the pivot: size 200 by 100 with pivot (0.5, 0) gives x from -100 to 100
  // and y from 0 to 100.
  return {-pivot_.x * s.x, -pivot_.y * s.y, s.x, s.y};
}

std::array<Vec2, 4> RectTransform::screenCorners() const {
  const Rect r = rect();
  const Mat4 m = transform().localToWorldMatrix();
  auto corner = [&](float x, float y) { return xy(m.multiplyPoint3x4({x, y, 0})); };
  return {corner(r.xMin(), r.yMin()), corner(r.xMin(), r.yMax()), corner(r.xMax(), r.yMax()),
          corner(r.xMax(), r.yMin())};
}

// For a rotated widget this box is larger than the rectangle itself; containsScreenPoint() tests
// the real shape in local space.
Rect RectTransform::screenBounds() const {
  const std::array<Vec2, 4> c = screenCorners();
  Vec2 lo = c[0], hi = c[0];
  for (const Vec2& p : c) {
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
  }
  return Rect::fromMinMax(lo, hi);
}

Vec2 RectTransform::screenToLocal(Vec2 point) const {
  return xy(transform().inverseTransformPoint({point.x, point.y, 0}));
}

bool RectTransform::containsScreenPoint(Vec2 point) const {
  const Vec3 scale = transform().lossyScale();
  // A scale near zero cannot be inverted for screenToLocal(), so a widget flattened on either axis
  // contains no point.
  if (std::abs(scale.x) < kEpsilon || std::abs(scale.y) < kEpsilon) return false;
  return rect().contains(screenToLocal(point));
}

}  // namespace gw
