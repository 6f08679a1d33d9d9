#include "game/guide/guide_progress.h"

#include "engine/platform/preferences.h"

namespace {
bool requested = false;
}

bool GuideProgress::done() { return gw::Preferences::getInt(kDoneKey) != 0; }

void GuideProgress::setDone() { gw::Preferences::setInt(kDoneKey, 1); }

void GuideProgress::request() { requested = true; }

bool GuideProgress::takeRequest() {
  const bool was = requested;
  requested = false;
  return was;
}
