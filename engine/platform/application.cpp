/*
 * Keeps the frame rate and the quit request in two independent atomics, so threads share them
 * without a lock. A quit request stays set until resetQuit clears it.
 */
#include "engine/platform/application.h"

#include <atomic>

namespace gw {
namespace {

std::atomic<int> targetFrameRateValue{Application::kPlatformDefaultFrameRate};
std::atomic<bool> quitRequestedValue{false};

}  // namespace

void Application::setTargetFrameRate(int framesPerSecond) { targetFrameRateValue = framesPerSecond; }
int Application::targetFrameRate() { return targetFrameRateValue; }

void Application::quit() { quitRequestedValue = true; }
bool Application::quitRequested() { return quitRequestedValue; }
void Application::resetQuit() { quitRequestedValue = false; }

}  // namespace gw
