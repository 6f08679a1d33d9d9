#pragma once
// The flood fill that finds one piece of a group that is falling apart. It reads the group's
// cell map and writes only the blocks' `status` marks; the caller owns the piece list.
#include <vector>

class bs_Group;
class bs_Structure;

// From `start` (not itself added), every block of `group` reached through the connector faces
// of the block the flood stands on, marked with jobInx and appended to `piece` in depth-first
// visiting order: parts in array order, faces in the fixed face order, each newly found block
// explored before the next face. Blocks marked jobInx or higher are passed over.
void floodConnectedPiece(const bs_Group& group, bs_Structure& start, int jobInx, std::vector<bs_Structure*>& piece);
