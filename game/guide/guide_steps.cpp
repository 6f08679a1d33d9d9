/*
 * Names the guide's steps, builds their hint keys and gives their order. The name table is indexed
 * by the step's number, so it must follow the enum's order.
 */
#include "game/guide/guide_steps.h"

#include <array>

namespace {

// clang-format off
constexpr std::array<std::string_view, kGuideStepsToDo + 1> kNames{
    "takeCube", "buildChassis", "addWheels", "addSeat", "addMotor",
    "connect",  "removeLift",   "sitDown",   "drive",   "finished"};
// clang-format on

}  // namespace

std::string_view guideStepName(GuideStep step) { return kNames[static_cast<std::size_t>(step)]; }

// The "drive" step gives "guide_drive_touch" or "guide_drive_desktop".
std::string guideHintKey(GuideStep step, bool touch) {
  return "guide_" + std::string(guideStepName(step)) + (touch ? "_touch" : "_desktop");
}

// Finished is its own successor, which keeps the result inside the name table.
GuideStep nextGuideStep(GuideStep step) {
  return step == GuideStep::Finished ? step : static_cast<GuideStep>(static_cast<int>(step) + 1);
}
