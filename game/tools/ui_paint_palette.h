#pragma once
// The paint tool's controls, shown while the mode is PaintTool: a swatch per palette colour,
// which puts its colour on the brush, and a well that shows the brush's colour (a colour picked
// from a block may be on no swatch). The swatch of the brush's colour is marked.
#include <cstddef>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "game/building/bs_paint.h"

namespace gw {
class Image;
}

class uiPaintPalette : public gw::Component {
 public:
  struct Swatch {
    BlockColor color;
    gw::Ref<gw::GameObject> mark;  // shown while the brush has the swatch's colour
  };

  gw::Ref<gw::GameObject> controls;
  std::vector<Swatch> swatches;
  gw::Ref<gw::Image> well;

  void choose(std::size_t swatch);

 protected:
  void update() override;
};
