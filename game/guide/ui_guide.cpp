/*
 * Runs the guided first car as a sequence of steps: step_ holds the step at hand and is empty
 * while no guide runs. On each frame, update notes where the player is seated, then moves on while
 * the scene shows the step at hand as done. Begin, Skip and update all change step through moveTo,
 * which logs it, remembers completion and redraws the panel.
 */
#include "game/guide/ui_guide.h"

#include <string>

#include "engine/platform/log.h"
#include "engine/scene/game_object.h"
#include "game/guide/guide_checks.h"
#include "game/guide/guide_progress.h"
#include "game/localization/ui_localization.h"

namespace {

// Localize must follow the new Key, because setting the field alone does not change the shown
// text.
void relabel(UILocalization* label, const std::string& key) {
  if (!label) return;
  label->Key = key;
  label->Localize();
}

}  // namespace

void uiGuide::start() {
  if (GuideProgress::takeRequest())
    Begin();
  else if (panel)
    panel->setActive(false);
}

void uiGuide::Begin() {
  gw::logInfo("Guide started");
  seatedFrom_.reset();
  moveTo(GuideStep::TakeCube);
}

void uiGuide::Skip() {
  if (!step_ || *step_ == GuideStep::Finished) return;
  gw::logInfo("Guide: skipped " + std::string(guideStepName(*step_)));
  moveTo(nextGuideStep(*step_));
}

void uiGuide::End() {
  if (!step_) return;
  gw::logInfo("Guide ended at " + std::string(guideStepName(*step_)));
  GuideProgress::setDone();
  step_.reset();
  if (panel) panel->setActive(false);
}

void uiGuide::update() {
  if (!step_) return;
  // Runs before the checks, so that they measure from the current ride.
  followSeat();
  while (*step_ != GuideStep::Finished && guide_checks::reached(*step_, seatedFrom_)) moveTo(nextGuideStep(*step_));
  if (touch() != shownForTouch_) show();
}

void uiGuide::moveTo(GuideStep step) {
  step_ = step;
  if (step == GuideStep::Finished)
    gw::logInfo("Guide finished");
  else
    gw::logInfo("Guide step " + std::to_string(static_cast<int>(step) + 1) + " of " + std::to_string(kGuideStepsToDo) +
                ": " + std::string(guideStepName(step)));
  // The drive counts from where this step finds the player, not from an earlier ride.
  if (step == GuideStep::Drive) seatedFrom_ = guide_checks::seatedPlace();
  if (step == GuideStep::Finished) GuideProgress::setDone();
  show();
}

// Keeps the first place seen in a ride: later frames leave it alone until standing up clears it.
void uiGuide::followSeat() {
  const std::optional<gw::Vec3> place = guide_checks::seatedPlace();
  if (!place)
    seatedFrom_.reset();
  else if (!seatedFrom_)
    seatedFrom_ = place;
}

void uiGuide::show() {
  if (!step_) return;
  shownForTouch_ = touch();
  const bool finished = *step_ == GuideStep::Finished;
  if (panel) panel->setActive(true);
  relabel(hint.get(), guideHintKey(*step_, shownForTouch_));
  if (UILocalizationKeys* label = progress.get()) {
    // Keys is filled before relabel, whose Localize formats at once. AddWheels has the value 2, so
    // its format becomes "{0} 3 / 9".
    label->Keys = {finished ? "guide_finished_title" : "guide_step"};
    relabel(label,
            finished ? "{0}"
                     : "{0} " + std::to_string(static_cast<int>(*step_) + 1) + " / " + std::to_string(kGuideStepsToDo));
  }
  if (skipButton) skipButton->setActive(!finished);
  relabel(endLabel.get(), finished ? "guide_close" : "guide_end");
}
