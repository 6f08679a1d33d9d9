/*
 * Converts colours to bytes and empties a draw list.
 */
#include "engine/ui/ui_draw_list.h"

namespace gw {

Color32 toColor32(Color c) {
  // Adding 0.5 before truncation rounds to nearest: 0.5 becomes 128.
  auto channel = [](float v) { return static_cast<std::uint8_t>(clamp01(v) * 255.0f + 0.5f); };
  return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)};
}

void UiDrawList::clear() {
  vertices.clear();
  indices.clear();
  commands.clear();
}

}  // namespace gw
