// Image: a rectangle filled with a colour or a sprite (stretched to the rectangle, tinted by the
// colour), optionally shown only in part: a radial fill sweeps fillAmount of a full turn from its
// origin edge around the centre, as a gauge or a dial does.
#pragma once

#include <memory>

#include "engine/math/rect.h"
#include "engine/ui/graphic.h"
#include "engine/ui/sprite.h"
#include "engine/ui/ui_draw_list.h"

namespace gw {

enum class FillMethod { None, Radial360 };
enum class FillOrigin { Bottom, Right, Top, Left };  // where a radial sweep starts

class Image final : public Graphic {
 public:
  const std::shared_ptr<const Sprite>& sprite() const { return sprite_; }
  void setSprite(std::shared_ptr<const Sprite> sprite) { sprite_ = std::move(sprite); }

  FillMethod fillMethod() const { return fillMethod_; }
  void setFillMethod(FillMethod method) { fillMethod_ = method; }
  float fillAmount() const { return fillAmount_; }
  void setFillAmount(float amount);  // clamped to [0, 1]
  FillOrigin fillOrigin() const { return fillOrigin_; }
  void setFillOrigin(FillOrigin origin) { fillOrigin_ = origin; }
  bool fillClockwise() const { return fillClockwise_; }
  void setFillClockwise(bool clockwise) { fillClockwise_ = clockwise; }

  void populate(UiMeshWriter& writer, const RectTransform& rect) override;

 private:
  void addRadialFill(UiMeshWriter& writer, Rect area, Color32 color) const;

  std::shared_ptr<const Sprite> sprite_;
  FillMethod fillMethod_ = FillMethod::None;
  float fillAmount_ = 1;
  FillOrigin fillOrigin_ = FillOrigin::Bottom;
  bool fillClockwise_ = true;
};

}  // namespace gw
