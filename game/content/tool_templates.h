#pragma once
// Templates of the tools the player can hold, and the lift that the lift tool places.
#include "engine/scene/template.h"
#include "game/content/catalogue_file.h"

// None for the empty tool, which has no template.
gw::TemplateRef makeToolTemplate(const CatalogueToolEntry& entry);
