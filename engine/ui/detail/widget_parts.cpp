/*
 * Caches an object's graphics and mask on its RectTransform and rebuilds them when a hash of its
 * component ids changes.
 */
#include "engine/ui/detail/widget_parts.h"

#include <memory>

#include "engine/ui/graphic.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"

namespace gw::detail {
namespace {

// Ids are never reused, so any added or removed component changes this.
std::uint64_t signatureOf(const GameObject& go) {
  std::uint64_t hash = 1469598103934665603ull;
  // Multiplying after each xor makes the order of the ids count as well as their values.
  for (const auto& c : go.components()) hash = (hash ^ static_cast<std::uint32_t>(c->instanceId())) * 1099511628211ull;
  return hash;
}

}  // namespace

const WidgetParts& widgetParts(const RectTransform& rect) {
  if (!rect.parts_) rect.parts_ = std::make_unique<WidgetParts>();
  WidgetParts& parts = *rect.parts_;
  const std::uint64_t signature = signatureOf(rect.gameObject());
  // Enabling or disabling a component leaves the signature as it is, so callers must test
  // enabled() themselves.
  if (signature == parts.signature) return parts;
  parts = WidgetParts{signature, {}, {}};
  // With several masks on one object, the last in component order is kept.
  for (const auto& c : rect.gameObject().components()) {
    if (auto* graphic = dynamic_cast<Graphic*>(c.get()))
      parts.graphics.emplace_back(graphic);
    else if (auto* mask = dynamic_cast<RectMask*>(c.get()))
      parts.mask = mask;
  }
  return parts;
}

}  // namespace gw::detail
