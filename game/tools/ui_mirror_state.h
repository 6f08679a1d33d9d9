#pragma once
// The Mirror button's state: its label names the plane in force (off, x or z) and its face is
// lit while mirror building is on, so a touch player sees what the next tap of "Mirror" changes.
#include "engine/math/color.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"

namespace gw {
class Image;
}
class UILocalization;

class uiMirrorState : public gw::Component {
 public:
  static constexpr const char* kOffKey = "hud_mirror_off";
  static constexpr const char* kAcrossXKey = "hud_mirror_x";
  static constexpr const char* kAcrossZKey = "hud_mirror_z";

  gw::Ref<UILocalization> state;  // the label of the plane
  gw::Ref<gw::Image> face;        // tinted offColor or onColor
  gw::Color offColor;
  gw::Color onColor;

 protected:
  void update() override;
};
