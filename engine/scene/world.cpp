/*
 * Begins and ends a run: the constructor makes both scenes and becomes current, and the destructor
 * tears the scenes down while still current. The free functions forward to the current World and
 * ignore null.
 */
#include "engine/scene/world.h"

#include <cassert>

namespace gw {

World::World() : previous_(current_), runId_(++lastRunId_) {
  persistentScene_ = std::make_unique<Scene>("DontDestroyOnLoad", true);
  activeScene_ = std::make_unique<Scene>("Untitled", true);
  fixedUpdates_.tick = Component::kFixedUpdateTick;
  updates_.tick = Component::kUpdateTick;
  lateUpdates_.tick = Component::kLateUpdateTick;
  current_ = this;
}

World::~World() {
  tearDownScene(*activeScene_);
  tearDownScene(*persistentScene_);
  for (RunningCoroutine& r : coroutines_)
    if (r.handle) r.handle.destroy();
  coroutines_.clear();
  activeScene_.reset();
  persistentScene_.reset();
  systems_.clear();
  // Nested Worlds must end in reverse order, since each restores the one it found.
  current_ = previous_;
}

World& World::current() {
  assert(current_ && "no World is running");
  return *current_;
}

void destroy(GameObject* object) {
  if (object) World::current().destroy(*object);
}

void destroy(Component* component) {
  if (component) World::current().destroy(*component);
}

void dontDestroyOnLoad(GameObject* object) {
  if (object) World::current().dontDestroyOnLoad(*object);
}

}  // namespace gw
