#pragma once
// Catalogue icons drawn from each entry's own look: its shape, proportions and colour in an
// isometric view, so the catalogue needs no image files.
#include "game/building/catalogue_records.h"
#include "game/content/catalogue_file.h"

inline constexpr int kIconSize = 64;

SpriteRef drawBlockIcon(const CatalogueBlockEntry& entry);
SpriteRef drawToolIcon(const CatalogueToolEntry& entry);
