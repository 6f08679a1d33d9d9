/*
 * Reads and adjusts the current World's clock, so a World must exist before these calls. Inside a
 * fixed step, deltaTime() and time() switch to the fixed values, which lets the same code run in
 * fixedUpdate and update.
 */
#include "engine/scene/time.h"

#include "engine/scene/world.h"

namespace gw {

float Time::deltaTime() {
  const auto& c = World::current().clock_;
  // With a fixed step of 0.02 and a frame of 0.005, fixedUpdate sees 0.02 and update sees 0.005.
  return c.inFixedStep ? c.fixedDeltaTime : c.deltaTime;
}
float Time::unscaledDeltaTime() { return World::current().clock_.unscaledDeltaTime; }
float Time::fixedDeltaTime() { return World::current().clock_.fixedDeltaTime; }
void Time::setFixedDeltaTime(float seconds) { World::current().clock_.fixedDeltaTime = seconds; }
float Time::time() {
  const auto& c = World::current().clock_;
  return static_cast<float>(c.inFixedStep ? c.fixedTime : c.time);
}
float Time::fixedTime() { return static_cast<float>(World::current().clock_.fixedTime); }
std::int64_t Time::frameCount() { return World::current().clock_.frameCount; }
float Time::timeScale() { return World::current().clock_.timeScale; }
// Negative scales are stored as 0.
void Time::setTimeScale(float scale) { World::current().clock_.timeScale = scale < 0 ? 0 : scale; }
float Time::maximumDeltaTime() { return World::current().clock_.maximumDeltaTime; }
void Time::setMaximumDeltaTime(float seconds) { World::current().clock_.maximumDeltaTime = seconds; }
bool Time::inFixedStep() { return World::current().clock_.inFixedStep; }

}  // namespace gw
