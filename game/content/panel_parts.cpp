/*
 * Makes the basic image and label widgets and draws a handful of sprites in code. The icon-sized
 * sprites are painted on an `IconCanvas` and passed through `finish`, while the disc writes its
 * own larger pixel buffer. Shapes drawn in white take their colour from the image that shows them.
 * The empty sign and the disc are drawn once and shared by later callers; the other sprites are
 * drawn anew on each call.
 */
#include "game/content/panel_parts.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/math/mathf.h"
#include "engine/scene/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"
#include "engine/ui/widget_factory.h"
#include "game/content/block_icons.h"
#include "game/content/icon_canvas.h"
#include "game/localization/ui_localization.h"

namespace {

using gw::Color;
using gw::Vec2;

constexpr float kSize = static_cast<float>(kIconSize);

// Uses up the canvas: its pixels are moved into the sprite, so callers must not draw on it
// afterwards.
SpriteRef finish(const std::string& name, IconCanvas&& canvas) {
  return gw::Sprite::create(name, kIconSize, kIconSize, std::move(canvas).take());
}

// Approximates the circle with 32 straight strokes. Each starts where the previous one ended, and
// the last ends at a full turn, which closes the ring.
void ring(IconCanvas& canvas, Vec2 centre, float radius, float width, Color color) {
  constexpr int kSegments = 32;
  for (int i = 0; i < kSegments; ++i) {
    const float a0 = 2 * gw::kPi * static_cast<float>(i) / kSegments;
    const float a1 = 2 * gw::kPi * static_cast<float>(i + 1) / kSegments;
    canvas.line(centre + Vec2{std::cos(a0), std::sin(a0)} * radius, centre + Vec2{std::cos(a1), std::sin(a1)} * radius,
                width, color);
  }
}

}  // namespace

gw::Image& imageWidget(std::string name, gw::Transform& parent, const gw::RectLayout& layout, gw::Color color,
                       SpriteRef sprite) {
  auto& image = *gw::createWidget(std::move(name), &parent, layout).addComponent<gw::Image>();
  image.setColor(color);
  image.setSprite(std::move(sprite));
  return image;
}

gw::Text& labelWidget(std::string name, gw::Transform& parent, const gw::RectLayout& layout, float fontSize,
                      std::string text) {
  auto& label = *gw::createWidget(std::move(name), &parent, layout).addComponent<gw::Text>();
  label.setStyle({.fontSize = fontSize, .alignment = gw::TextAnchor::MiddleCenter, .wrap = false});
  label.setColor(kLabelColor);
  // Labels often lie on top of a button's face; taking the pointer here would keep the press from
  // that button.
  label.setRaycastTarget(false);
  label.setText(std::move(text));
  return label;
}

gw::Text& localizedLabelWidget(std::string name, gw::Transform& parent, const gw::RectLayout& layout, float fontSize,
                               std::string key) {
  // The label starts empty, since its words come from the `UILocalization` component through
  // `Key`, not from the caller.
  gw::Text& label = labelWidget(std::move(name), parent, layout, fontSize);
  label.gameObject().addComponent<UILocalization>()->Key = std::move(key);
  return label;
}

// The anchors span the parent, so a negative size delta shrinks the rectangle around its centre. A
// margin of 6 in a parent 100 wide gives 88, with 6 left on both sides.
gw::RectLayout insetLayout(float margin) { return {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-2 * margin, -2 * margin}}; }

SpriteRef frameSprite() {
  IconCanvas canvas(kIconSize);
  constexpr float kWidth = 5;
  canvas.fillRect({0, 0}, {kSize, kWidth}, Color::white());
  canvas.fillRect({0, kSize - kWidth}, {kSize, kSize}, Color::white());
  // The side strips stop short of the top and bottom ones, so no corner is painted twice.
  canvas.fillRect({0, kWidth}, {kWidth, kSize - kWidth}, Color::white());
  canvas.fillRect({kSize - kWidth, kWidth}, {kSize, kSize - kWidth}, Color::white());
  return finish("frame", std::move(canvas));
}

// A circle struck through, in the labels' grey: quiet enough for a row of empty slots.
SpriteRef emptySprite() {
  // Drawn on the first call and kept, which is what gives every caller the same sprite.
  static const SpriteRef empty = [] {
    IconCanvas canvas(kIconSize);
    const Color grey{0.72f, 0.74f, 0.78f, 1};
    ring(canvas, {kSize / 2, kSize / 2}, kSize * 0.34f, 5, grey);
    // The stroke reaches about 0.325 of the size from the centre, just inside the ring's radius of
    // 0.34, so its ends meet the ring without sticking out.
    canvas.line({kSize * 0.27f, kSize * 0.73f}, {kSize * 0.73f, kSize * 0.27f}, 5, grey);
    return finish("empty", std::move(canvas));
  }();
  return empty;
}

// Three by three tiles: the catalogue of blocks.
SpriteRef catalogueSprite() {
  IconCanvas canvas(kIconSize);
  // Three tiles and two gaps take 3 * 16 + 2 * 4 = 56 units; half of what remains is the margin
  // that centres the grid.
  constexpr float kTile = 16, kGap = 4, kStart = (kSize - 3 * kTile - 2 * kGap) / 2;
  for (int row = 0; row < 3; ++row)
    for (int column = 0; column < 3; ++column) {
      const Vec2 min{kStart + static_cast<float>(column) * (kTile + kGap),
                     kStart + static_cast<float>(row) * (kTile + kGap)};
      canvas.fillRect(min, min + Vec2{kTile, kTile}, Color::white());
    }
  return finish("catalogue", std::move(canvas));
}

// A padlock: shackle over a body.
SpriteRef lockSprite() {
  IconCanvas canvas(kIconSize);
  const Color gold{1.0f, 0.8f, 0.25f, 1};
  ring(canvas, {kSize / 2, kSize * 0.56f}, kSize * 0.17f, 5, gold);
  // The body's edge runs through the ring's centre, so half of the ring merges into the body and
  // the other half shows as the shackle.
  canvas.fillRect({kSize * 0.25f, kSize * 0.16f}, {kSize * 0.75f, kSize * 0.56f}, gold);
  return finish("lock", std::move(canvas));
}

SpriteRef discSprite() {
  static const SpriteRef disc = [] {
    constexpr int kSide = 128;
    constexpr float kRadius = kSide / 2.0f;
    // Every byte starts at 255, so the colour is white throughout and the loop only has to write
    // alpha, the fourth byte of each texel.
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(kSide * kSide * 4), 255);
    for (int y = 0; y < kSide; ++y)
      for (int x = 0; x < kSide; ++x) {
        // Distances are measured from texel centres, hence the 0.5. At x = 0, y = 63 the distance
        // is about 63.5 of the radius 64, so coverage is about 0.5 and alpha 126; a corner texel
        // is about 90 away and clamps to 0.
        const float dx = static_cast<float>(x) + 0.5f - kRadius, dy = static_cast<float>(y) + 0.5f - kRadius;
        // A one-texel ramp at the rim keeps the edge smooth at any size it is drawn.
        const float coverage = std::clamp(kRadius - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
        rgba[static_cast<std::size_t>((y * kSide + x) * 4 + 3)] = static_cast<std::uint8_t>(coverage * 255);
      }
    return gw::Sprite::create("disc", kSide, kSide, std::move(rgba));
  }();
  return disc;
}
