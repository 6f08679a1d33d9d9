/*
 * Advances the clock and runs one frame's stages in order. Fixed steps spend accumulated time, so
 * a frame may have none or several.
 */
#include "engine/scene/world.h"

#include <algorithm>

namespace gw {
namespace {

constexpr double kFixedStepTolerance = 1e-6;  // keeps 50 frames of 0.02 s at 50 fixed steps

}  // namespace

void World::addSystem(std::unique_ptr<FrameSystem> system) { systems_.push_back(std::move(system)); }

void World::runFrame(float deltaSeconds) {
  Clock& c = clock_;
  c.unscaledDeltaTime = std::max(0.0f, deltaSeconds);
  // Only the scaled delta is capped: 2 s with a cap of 1/3 and scale 0.5 gives about 0.167.
  c.deltaTime = std::min(c.unscaledDeltaTime, c.maximumDeltaTime) * c.timeScale;
  c.time += c.deltaTime;
  ++c.frameCount;

  for (auto& s : systems_) s->beginFrame();
  runPendingStarts();

  c.accumulator += c.deltaTime;
  // A 0.05 s frame with a 0.02 s step runs two steps and carries 0.01 over. A step of zero would
  // never use up the time, hence the first test.
  while (c.fixedDeltaTime > 0 && c.accumulator + kFixedStepTolerance >= c.fixedDeltaTime) {
    c.accumulator -= c.fixedDeltaTime;
    c.fixedTime += c.fixedDeltaTime;
    c.inFixedStep = true;
    dispatch(fixedUpdates_);
    for (Scene* scene : {activeScene_.get(), persistentScene_.get()})
      for (auto& [type, service] : scene->services_) service->afterFixedStep();
    for (auto& s : systems_) s->afterFixedStep();
    c.inFixedStep = false;
  }

  dispatch(updates_);
  resumeCoroutines(false);
  dispatch(lateUpdates_);
  for (auto& s : systems_) s->render();
  resumeCoroutines(true);
  processDestroyQueue();
  runPendingSceneLoad();
}

}  // namespace gw
