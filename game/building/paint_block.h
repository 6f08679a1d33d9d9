#pragma once
// Painting a block as the player does with the paint tool: one step of the build history, and
// while mirror building is on the block's mirror image is painted as well, undone and redone
// with it.
#include "game/building/bs_paint.h"

class BuildManager;
class bs_Structure;

// False when neither the block nor its image took the colour: no paint on it, or already so.
bool paintBlock(BuildManager& manager, bs_Structure& block, BlockColor color);
