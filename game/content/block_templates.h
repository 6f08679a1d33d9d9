#pragma once
// Block templates made from catalogue entries. Every block follows the same layout: a
// bs_Structure on the root whose cells sit around the pivot; visible parts and colliders on
// direct children on the build layer (9), so that aiming finds the block through the parent.
// Mechanism blocks keep child 1 for their connection node (layer 11, a trigger, hidden until
// the connect tool is held); a seat keeps child 0 for its seating point, and a backrest marks
// its front (+z, the way its sitter faces).
#include <memory>
#include <string>

#include "engine/scene/template.h"
#include "game/content/catalogue_file.h"

namespace gw {
class Material;
}

gw::TemplateRef makeBlockTemplate(const CatalogueBlockEntry& entry);

// A lit material of a catalogue colour ("#rrggbb" or "#rrggbbaa", checked at load); colours
// with alpha below 1 use the transparent shader.
std::shared_ptr<gw::Material> colouredMaterial(const std::string& hex, const std::string& name);
