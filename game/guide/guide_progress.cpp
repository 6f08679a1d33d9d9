#include "game/guide/guide_progress.h"

#include <utility>

#include "engine/platform/preferences.h"
#include "game/core/run_state.h"

namespace {
// Outlives the scene load it goes with, as the run's other state does.
struct GuideRequest {
  bool requested = false;
};
}  // namespace

bool GuideProgress::done() { return gw::Preferences::getInt(kDoneKey) != 0; }

void GuideProgress::setDone() { gw::Preferences::setInt(kDoneKey, 1); }

void GuideProgress::request() { RunState<GuideRequest>::current().requested = true; }

bool GuideProgress::takeRequest() { return std::exchange(RunState<GuideRequest>::current().requested, false); }
