/*
 * Derives one scale factor from the screen size, the reference resolution and the match mode, and
 * writes it with the matching rectangle into the canvas's own transforms. Accepted settings end in
 * fitScreen with the last known screen size, so scale and layout never lag behind them. Enabling
 * lays the canvas out before registering it with the UiSystem, if there is one.
 */
#include "engine/ui/canvas.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/platform/log.h"
#include "engine/scene/game_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace gw {
namespace {

// Interpolating the logarithms keeps the scale fair both ways: a screen twice as wide and half as
// tall as the reference gives 1 at a match of 0.5.
float scaleFor(Vec2 screen, Vec2 reference, float match) {
  const float logWidth = std::log2(screen.x / reference.x);
  const float logHeight = std::log2(screen.y / reference.y);
  // The setter clamps match to 0..1. For a 3840x1080 screen and a 1920x1080 reference the
  // logarithms are 1 and 0, so match 0 gives 2, match 1 gives 1 and 0.5 gives about 1.41.
  return std::exp2(lerpUnclamped(logWidth, logHeight, match));
}

float expandScaleFor(Vec2 screen, Vec2 reference) { return std::min(screen.x / reference.x, screen.y / reference.y); }

}  // namespace

void Canvas::setReferenceResolution(Vec2 resolution) {
  // Written as a negated test so that NaN is refused too.
  if (!(resolution.x > 0 && resolution.y > 0)) {
    logError("Canvas '" + gameObject().name() + "': reference resolution " + std::to_string(resolution.x) + "x" +
             std::to_string(resolution.y) + " refused; both sides must be positive");
    return;
  }
  referenceResolution_ = resolution;
  fitScreen(screenSize_);
}

void Canvas::setMatchWidthOrHeight(float match) {
  match_ = clamp01(match);
  fitScreen(screenSize_);
}

void Canvas::setScreenMatch(ScreenMatch match) {
  screenMatch_ = match;
  fitScreen(screenSize_);
}

RectTransform& Canvas::rectTransform() {
  RectTransform* rect = gameObject().getComponent<RectTransform>();
  return rect ? *rect : *gameObject().addComponent<RectTransform>();
}

void Canvas::fitScreen(Vec2 size) {
  // Keeps the last good layout for an empty or NaN size, which would otherwise reach the divisions
  // and logarithms below.
  if (!(size.x > 0 && size.y > 0)) return;
  screenSize_ = size;
  scaleFactor_ = screenMatch_ == ScreenMatch::Expand ? expandScaleFor(size, referenceResolution_)
                                                     : scaleFor(size, referenceResolution_, match_);
  // Dividing by the scale makes the scaled rectangle cover the screen exactly: 3840x2160 at scale
  // 2 is 1920x1080 units, centred on pixel (1920, 1080).
  const RectLayout wanted{{0, 0}, {0, 0}, {0.5f, 0.5f}, size * 0.5f, size / scaleFactor_};
  RectTransform& rect = rectTransform();
  if (rect.layout() != wanted) rect.setLayout(wanted);
  const Vec3 scale{scaleFactor_, scaleFactor_, 1};
  if (transform().localScale() != scale) transform().setLocalScale(scale);
}

bool Canvas::isRootCanvas() const {
  const Transform* parent = transform().parent();
  return !parent || !parent->gameObject().getComponentInParent<Canvas>(true);
}

void Canvas::onEnable() {
  UiSystem* ui = UiSystem::find();
  fitScreen(ui ? ui->screenSize() : screenSize_);
  if (ui) ui->addCanvas(*this);
}

void Canvas::onDisable() {
  if (UiSystem* ui = UiSystem::find()) ui->removeCanvas(*this);
}

}  // namespace gw
