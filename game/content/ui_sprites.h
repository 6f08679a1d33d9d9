#pragma once
// Sprites the game's panels are drawn with, made in code and shared.
#include <memory>

namespace gw {
class Sprite;
}

// A white disc with a smooth rim, filling its square: round on-screen controls tinted by their
// image colour.
std::shared_ptr<const gw::Sprite> discSprite();
