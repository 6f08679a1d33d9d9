// Private to the UI module: fast answers to "which components of this object take part in the
// UI", asked for every widget every frame. dynamic_cast walks the class hierarchy comparing type
// names on every miss, so the RectTransform (a final class) is found by exact type, and the
// object's graphics and mask are cached on it, checked against the object's component ids.
#pragma once

#include <cstdint>
#include <typeinfo>
#include <vector>

#include "engine/scene/game_object.h"
#include "engine/scene/object.h"

namespace gw {
class Graphic;
class RectMask;
class RectTransform;
}  // namespace gw

namespace gw::detail {

template <class T>
requires std::is_final_v<T> T* findExact(const GameObject& go) {
  for (const auto& c : go.components())
    if (typeid(*c) == typeid(T)) return static_cast<T*>(c.get());
  return nullptr;
}

struct WidgetParts {
  std::uint64_t signature = 0;         // of the component ids the cache was built from
  std::vector<Ref<Graphic>> graphics;  // in component order
  Ref<RectMask> mask;
};

// The parts of `rect`'s object, rebuilt when its components changed.
const WidgetParts& widgetParts(const RectTransform& rect);

}  // namespace gw::detail
