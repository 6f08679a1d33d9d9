/*
 * Draws the UI over the rendered frame by passing its draw list to the overlay canvas, one command
 * at a time. The vertices are reinterpreted in place, not converted, which is why the two vertex
 * types must match in layout.
 */
#include "app/ui_overlay.h"

#include <cstddef>

#include "engine/ui/ui_draw_list.h"
#include "engine/ui/ui_system.h"

namespace gw::app {
namespace {

// The UI's vertices go to the overlay as they are.
static_assert(sizeof(UiVertex) == sizeof(OverlayVertex));
// Equal size alone would not catch two members that had changed places.
static_assert(offsetof(UiVertex, position) == offsetof(OverlayVertex, position));
static_assert(offsetof(UiVertex, uv) == offsetof(OverlayVertex, uv));
static_assert(offsetof(UiVertex, color) == offsetof(OverlayVertex, color));

// `pixels` is a borrowed pointer, so the texture must outlive the draw call that uses it.
OverlayImage imageOf(const UiTexture& texture) {
  return {.id = texture.id(),
          .version = texture.version(),
          .format = texture.format() == UiTexture::Format::Alpha8 ? OverlayImage::Format::Alpha8
                                                                  : OverlayImage::Format::Rgba8,
          .width = texture.width(),
          .height = texture.height(),
          .pixels = texture.pixels().data()};
}

}  // namespace

void UiOverlay::drawOverlay(OverlayCanvas& canvas) {
  // Must come before buildDrawList, so that a resized canvas gets a list made for its new size.
  if (canvas.size() != laidOutFor_) {
    laidOutFor_ = canvas.size();
    ui_.setScreenSize(laidOutFor_);
  }
  const UiDrawList& list = ui_.buildDrawList();
  const std::span<const OverlayVertex> vertices(reinterpret_cast<const OverlayVertex*>(list.vertices.data()),
                                                list.vertices.size());
  // Each command draws a slice of the shared indices: firstIndex 6 with indexCount 6 means entries
  // 6 to 11.
  for (const UiDrawCommand& command : list.commands) {
    canvas.drawTriangles(imageOf(*command.texture), vertices,
                         std::span(list.indices).subspan(command.firstIndex, command.indexCount), command.clip);
  }
}

}  // namespace gw::app
