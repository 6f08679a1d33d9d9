// RectTransform: the rectangle of a widget, laid out inside its parent's rectangle by anchors,
// pivot, anchored position and size delta, beside the object's ordinary Transform. The Transform
// keeps the pivot's place (localPosition = the parent's anchor reference + anchoredPosition), so
// world positions of widgets are screen pixels; moving the Transform directly moves the widget.
// A widget's parent rectangle is the RectTransform on its parent object; none counts as an empty
// rectangle at the parent's origin (a canvas root has none).
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "engine/math/rect.h"
#include "engine/math/vec2.h"
#include "engine/scene/component.h"
#include "engine/scene/transform.h"

namespace gw {

class RectTransform;
namespace detail {
struct WidgetParts;
const WidgetParts& widgetParts(const RectTransform& rect);
}  // namespace detail

struct RectLayout {
  Vec2 anchorMin{0.5f, 0.5f}, anchorMax{0.5f, 0.5f};  // fractions of the parent's rectangle
  Vec2 pivot{0.5f, 0.5f};                             // fraction of this rectangle
  // The pivot's offset from the anchor reference: the point between the anchors that the pivot
  // picks (a centred widget's (0, 0) is its parent's centre).
  Vec2 anchoredPosition{0, 0};
  Vec2 sizeDelta{100, 100};  // size beyond the anchors' span (the size itself when they meet)

  // A rectangle of `size` whose centre sits `offset` from the point `anchor` of its parent's
  // rectangle (a corner, the middle of an edge, the centre): how on-screen controls are placed.
  static constexpr RectLayout centredAt(Vec2 anchor, Vec2 offset, Vec2 size) {
    return {anchor, anchor, {0.5f, 0.5f}, offset, size};
  }
  // Covers the parent's rectangle exactly.
  static constexpr RectLayout stretch() { return {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}}; }
  friend bool operator==(const RectLayout&, const RectLayout&) = default;
};

class RectTransform final : public Component {
 public:
  RectTransform();
  ~RectTransform() override;

  // Every setter keeps anchoredPosition and lays the widget and everything below it out again.
  RectLayout layout() const;
  void setLayout(const RectLayout& layout);
  Vec2 anchorMin() const { return anchorMin_; }
  Vec2 anchorMax() const { return anchorMax_; }
  Vec2 pivot() const { return pivot_; }
  Vec2 sizeDelta() const { return sizeDelta_; }
  Vec2 anchoredPosition() const;
  void setAnchorMin(Vec2 anchor);
  void setAnchorMax(Vec2 anchor);
  void setPivot(Vec2 pivot);
  void setSizeDelta(Vec2 sizeDelta);
  void setAnchoredPosition(Vec2 position);

  // Width and height in the canvas's units.
  Vec2 size() const;
  // The rectangle in the object's local space, whose origin is the pivot.
  Rect rect() const;
  // Screen-space corners: bottom-left, top-left, top-right, bottom-right.
  std::array<Vec2, 4> screenCorners() const;
  Rect screenBounds() const;
  // Hit test that follows rotation and scale; a widget scaled to nothing contains no point.
  bool containsScreenPoint(Vec2 point) const;
  // A screen point in rect() space.
  Vec2 screenToLocal(Vec2 point) const;

  RectTransform* parentRect() const;

 protected:
  void onParentChanged() override;

 private:
  struct Frame {
    Vec2 size, pivot;  // of the parent rectangle
  };

  Frame parentFrame() const;
  Frame frameForChildren(const Frame& parent) const { return {sizeIn(parent), pivot_}; }
  Vec2 sizeIn(const Frame& parent) const;
  Vec2 anchorReference(const Frame& parent) const;
  // The pivot moved through the Transform since the last look: take its new place as the
  // anchored position.
  void adoptTransformMoves(const Frame& parent) const;
  void placeTransform(const Frame& parent);
  template <class Change>
  void changeGeometry(Change&& change);
  template <class Visit>
  static void forEachBelow(const RectTransform& top, const Frame& frame, Visit&& visit);

  // Sizes hang on every rectangle above, so one stamp marks them all stale: it grows with every
  // geometry change and every RectTransform made or gone, and a cached size also needs
  // Transform::anyChangeCount() unchanged, which covers re-parenting.
  struct SizeStamp {
    std::uint64_t layout = 0, transforms = 0;
    bool operator==(const SizeStamp&) const = default;
  };
  static SizeStamp currentStamp() { return {layoutStamp_, Transform::anyChangeCount()}; }
  static inline std::uint64_t layoutStamp_ = 1;

  Vec2 anchorMin_{0.5f, 0.5f}, anchorMax_{0.5f, 0.5f}, pivot_{0.5f, 0.5f}, sizeDelta_{100, 100};
  mutable Vec2 cachedSize_;
  mutable SizeStamp cachedSizeStamp_;
  mutable Vec2 anchoredPosition_;
  mutable std::uint64_t syncedVersion_ = ~std::uint64_t(0);  // Transform::localVersion() last seen

  friend const detail::WidgetParts& detail::widgetParts(const RectTransform&);
  mutable std::unique_ptr<detail::WidgetParts> parts_;  // made on the first ask
};

}  // namespace gw
