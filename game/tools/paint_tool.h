#pragma once
// The paint brush in the player's hand (mode PaintTool). "Use" on a block paints it with the
// brush's colour; holding "Use" on a block, or "PickColor", takes the block's colour onto the
// brush instead; "Mirror" switches mirror building as it does with a block in hand, so the
// mirror image is painted too. The brush's colour is the player's, kept while the tool is put away.
//
//   state   | entered by                   | left by
//   idle    | creation; "Use" released     | "Use" pressed
//   holding | "Use" pressed                | kLongPress held: picks, then waits for the release
//           |                              | released sooner: paints the aimed block
#include <array>
#include <optional>

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "game/building/bs_paint.h"
#include "game/core/run_state.h"

namespace gw {
class Renderer;
}
class bs_Structure;

class PaintTool : public gw::Component {
 public:
  static constexpr float kLongPress = 0.4f;  // seconds
  // clang-format off
  static constexpr std::array<BlockColor, 16> kPalette{{
      {0xd0, 0x3b, 0x3b}, {0xe8, 0x7a, 0x2c}, {0xf2, 0xc9, 0x3a}, {0x8c, 0xc0, 0x3f},
      {0x2f, 0x9e, 0x4f}, {0x2a, 0xa6, 0xa0}, {0x3f, 0x8f, 0xd8}, {0x2c, 0x4f, 0xa8},
      {0x7a, 0x4f, 0xc0}, {0xd0, 0x5a, 0xa8}, {0x8a, 0x5a, 0x38}, {0xe6, 0xd5, 0xb0},
      {0xf4, 0xf4, 0xf0}, {0x9a, 0x9e, 0xa4}, {0x4a, 0x4e, 0x54}, {0x1c, 0x1e, 0x22},
  }};
  // clang-format on

  // The brush's colour, kept for the run of the game like the held items.
  static BlockColor& brush() { return RunState<Brush>::current().color; }

  // The tip of the brush, in the brush's colour.
  gw::Ref<gw::Renderer> tip;

 protected:
  void update() override;

 private:
  struct Brush {
    BlockColor color = kPalette[0];
  };

  // The block the look ray meets, if it can be painted.
  static bs_Structure* aimedBlock();
  static void paintAimed();
  static void pickAimed();
  void showBrush();

  float heldFor_ = 0;
  bool picked_ = false;  // this press has picked already
  std::optional<BlockColor> shown_;
};
