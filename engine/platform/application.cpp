/*
 * Keeps three independent process-wide atomics behind static accessors, so one thread can store a
 * value and another can poll it without a lock.
 */
#include "engine/platform/application.h"

#include <atomic>

namespace gw {
namespace {

std::atomic<int> targetFrameRateValue{Application::kPlatformDefaultFrameRate};
std::atomic<int> frameCapValue{0};
std::atomic<bool> quitRequestedValue{false};

}  // namespace

void Application::setTargetFrameRate(int framesPerSecond) { targetFrameRateValue = framesPerSecond; }
int Application::targetFrameRate() { return targetFrameRateValue; }
// Zero and negative caps are stored as 0: -5 reads back as 0, 60 as 60.
void Application::setFrameCap(int framesPerSecond) { frameCapValue = framesPerSecond > 0 ? framesPerSecond : 0; }
int Application::frameCap() { return frameCapValue; }

void Application::quit() { quitRequestedValue = true; }
bool Application::quitRequested() { return quitRequestedValue; }
void Application::resetQuit() { quitRequestedValue = false; }

}  // namespace gw
