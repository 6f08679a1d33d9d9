#pragma once
// Whether the player has been through the guide (the "guideDone" preference, kept across
// restarts), and the main menu's request that the next sandbox start it. The request is
// process-wide, like the scene load it goes with, and is taken by the first sandbox after it.
#include <string_view>

namespace GuideProgress {

inline constexpr std::string_view kDoneKey = "guideDone";

bool done();
void setDone();

void request();
// True once after request().
bool takeRequest();

}  // namespace GuideProgress
