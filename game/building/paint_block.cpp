/*
 * Paints one block and its mirror image, if it has one, through a shared helper that records the
 * old colour only after a real change.
 */
#include "game/building/paint_block.h"

#include "engine/scene/game_object.h"
#include "game/building/bs_structure.h"
#include "game/building/build_manager.h"

namespace {

bool paintOne(BuildHistory& history, bs_Structure& block, BlockColor color, bool withPrevious) {
  auto* paint = block.gameObject().getComponent<bs_Paint>();
  if (!paint || paint->color() == color) return false;
  const BlockColor before = paint->color();
  paint->Paint(color);
  // Linked only if the block itself changed; an image painted alone must stay a step of its own.
  if (withPrevious) history.linkNextStep();
  history.recordPaint(block, before);
  return true;
}

}  // namespace

bool paintBlock(BuildManager& manager, bs_Structure& block, BlockColor color) {
  bs_Structure* image = manager.mirror.mirroredBlock(block);
  const bool painted = paintOne(manager.history, block, color, false);
  const bool imagePainted = image && paintOne(manager.history, *image, color, painted);
  return painted || imagePainted;
}
