#pragma once
// Pieces the tool panels are built from: widgets with one image or one label, and the few
// drawn sprites they show (a slot's highlight frame, the "nothing" sign, the catalogue button's
// grid, the reward lock).
#include <string>

#include "engine/math/color.h"
#include "engine/ui/rect_transform.h"
#include "game/building/catalogue_records.h"

namespace gw {
class GameObject;
class Image;
class Text;
class Transform;
}  // namespace gw

gw::Image& imageWidget(std::string name, gw::Transform& parent, const gw::RectLayout& layout, gw::Color color,
                       SpriteRef sprite = nullptr);
gw::Text& labelWidget(std::string name, gw::Transform& parent, const gw::RectLayout& layout, float fontSize,
                      std::string text = "");
// A label whose text comes from the localization table under `key`, refreshed with the language.
gw::Text& localizedLabelWidget(std::string name, gw::Transform& parent, const gw::RectLayout& layout, float fontSize,
                               std::string key);
// A rectangle inset by `margin` from its parent's edges.
gw::RectLayout insetLayout(float margin);

SpriteRef frameSprite();
// Nothing in hand: one sign, the same sprite, for the catalogue's empty entry, the empty hand tool
// and a quick bar slot that holds nothing.
SpriteRef emptySprite();
SpriteRef catalogueSprite();
SpriteRef lockSprite();
// A white disc with a smooth rim filling its square: round controls tinted by their image colour.
SpriteRef discSprite();

// Opaque enough that the HUD under a window does not show through it.
inline constexpr gw::Color kPanelColor{0.08f, 0.1f, 0.13f, 0.96f};
inline constexpr gw::Color kEntryColor{0.2f, 0.23f, 0.28f, 0.95f};
inline constexpr gw::Color kHighlightColor{1.0f, 0.82f, 0.2f, 1};
inline constexpr gw::Color kLabelColor{0.93f, 0.94f, 0.96f, 1};
