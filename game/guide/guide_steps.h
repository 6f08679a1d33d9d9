#pragma once
// The guided first car: its steps in the order they are shown, the name the report gives each,
// and the localization keys of each hint, one for touch and one for the desktop
// ("guide_NAME_touch", "guide_NAME_desktop"). Finished is the closing page, not a step to do.
#include <string>
#include <string_view>

enum class GuideStep {
  TakeCube,
  BuildChassis,
  AddWheels,
  AddSeat,
  AddMotor,
  Connect,
  RemoveLift,
  SitDown,
  Drive,
  Finished,
};

inline constexpr int kGuideStepsToDo = static_cast<int>(GuideStep::Finished);

std::string_view guideStepName(GuideStep step);
std::string guideHintKey(GuideStep step, bool touch);
// Finished stays Finished.
GuideStep nextGuideStep(GuideStep step);
