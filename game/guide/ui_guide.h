#pragma once
// The guide's hint panel. While a guide runs it shows the step at hand, with the hint for the
// device the player uses, and moves on in order as soon as the scene shows the step done (a step
// done beforehand passes at once). Skip passes the step at hand, End stops the guide; reaching
// its end or ending it is remembered (GuideProgress). A panel, not a window: the game goes on
// under it. It starts with the sandbox the main menu asked for it (GuideProgress::request).
#include <functional>
#include <optional>

#include "engine/math/vec3.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "game/guide/guide_steps.h"

namespace gw {
class GameObject;
}
class UILocalization;
class UILocalizationKeys;

class uiGuide : public gw::Component {
 public:
  gw::Ref<gw::GameObject> panel;  // hidden while no guide runs
  gw::Ref<UILocalization> hint;
  gw::Ref<UILocalizationKeys> progress;  // "Step 3 / 9"
  gw::Ref<gw::GameObject> skipButton;    // hidden on the closing page
  gw::Ref<UILocalization> endLabel;      // "End guide", or "OK" on the closing page
  // Whether the player plays by touch; the desktop's hints otherwise.
  std::function<bool()> touchInUse;

  void Begin();
  void Skip();
  void End();
  // The step at hand; none while no guide runs.
  std::optional<GuideStep> step() const { return step_; }

 protected:
  void start() override;
  void update() override;

 private:
  bool touch() const { return touchInUse && touchInUse(); }
  void moveTo(GuideStep step);
  void followSeat();
  void show();

  std::optional<GuideStep> step_;
  // Where the player sat down, for the drive's distance; none while standing.
  std::optional<gw::Vec3> seatedFrom_;
  bool shownForTouch_ = false;
};
