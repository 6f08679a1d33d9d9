#pragma once
// The colour a block shows: its catalogue colour until it is painted. Painting tints the
// renderers that show the block's own colour (its looks), each in its shade of that colour; the
// alpha stays the catalogue's, so a see-through block stays see-through. The template sets the
// catalogue colour and the looks; the paint lives and goes with the block.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/color.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"

namespace gw {
class Renderer;
}

// Eight bits a channel: what a save writes ("#rrggbb") and what the palette offers, so a colour
// compares equal after any number of saves and loads.
struct BlockColor {
  std::uint8_t r = 0, g = 0, b = 0;

  // "#rrggbb", either letter case; none for anything else.
  static std::optional<BlockColor> fromHex(std::string_view text);
  // The nearest 8-bit colour.
  static BlockColor of(gw::Color color);
  // Lower case, like the catalogue's.
  std::string hex() const;
  gw::Color shaded(float shade, float alpha) const;
  friend bool operator==(BlockColor, BlockColor) = default;
};

class bs_Paint final : public gw::Component {
 public:
  struct Look {
    gw::Ref<gw::Renderer> renderer;
    float shade = 1;  // of the block's colour
  };
  std::vector<Look> looks;

  // The template's colour; the block shows it until it is painted.
  void setCatalogueColor(BlockColor color, float alpha);
  BlockColor catalogueColor() const { return catalogue_; }
  BlockColor color() const { return color_; }
  bool painted() const { return color_ != catalogue_; }
  void Paint(BlockColor color);

 private:
  BlockColor catalogue_;
  BlockColor color_;
  float alpha_ = 1;
};
