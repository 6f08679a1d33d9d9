#include "engine/scene/world.h"

#include <algorithm>
#include <cassert>
#include <unordered_set>

#include "engine/platform/log.h"

namespace gw {
namespace {

void collectSubtree(GameObject& root, std::vector<GameObject*>& out) {
  out.push_back(&root);
  for (Transform* child : root.transform().children()) collectSubtree(child->gameObject(), out);
}

constexpr double kFixedStepTolerance = 1e-6;  // keeps 50 frames of 0.02 s at 50 fixed steps
constexpr int kTearDownRounds = 8;            // onDestroy that keeps creating objects cannot hang

}  // namespace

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
  current_ = previous_;
}

World& World::current() {
  assert(current_ && "no World is running");
  return *current_;
}

// ---- scenes ----

void World::setBuildList(std::vector<SceneDefinition> scenes) { buildList_ = std::move(scenes); }

void World::loadScene(int buildIndex) {
  if (buildIndex < 0 || buildIndex >= sceneCount()) {
    logError("Scene " + std::to_string(buildIndex) + " is not in the build list (" + std::to_string(sceneCount()) +
             " scenes); nothing loaded");
    return;
  }
  pendingSceneLoad_ = buildIndex;
}

void World::loadSceneNow(int buildIndex) {
  loadScene(buildIndex);
  runPendingSceneLoad();
}

void World::runPendingSceneLoad() {
  if (pendingSceneLoad_ < 0) return;
  const int index = pendingSceneLoad_;
  pendingSceneLoad_ = -1;
  tearDownScene(*activeScene_);
  activeScene_.reset();
  buildScene(index);
}

// The scene is built inert and started as a whole, so awake sees every object of the scene.
void World::buildScene(int buildIndex) {
  const SceneDefinition& definition = buildList_[static_cast<std::size_t>(buildIndex)];
  activeScene_ = std::make_unique<Scene>(definition.name, false, buildIndex);
  definition.build(*activeScene_);
  activeScene_->live_ = true;
  const std::vector<GameObject*> roots = activeScene_->rootObjects();
  for (GameObject* root : roots) refreshHierarchyLifecycle(*root);
}

void World::tearDownScene(Scene& scene) {
  for (int round = 0; round < kTearDownRounds && !scene.rootObjects().empty(); ++round) {
    for (GameObject* root : scene.rootObjects()) destroy(*root);
    processDestroyQueue();
  }
}

void World::dontDestroyOnLoad(GameObject& object) {
  if (object.transform().parent()) {
    logWarning("'" + object.name() + "' is not a root object; only root objects survive scene loads");
    return;
  }
  moveRootToScene(object, *persistentScene_);
}

void World::moveRootToScene(GameObject& root, Scene& scene) {
  const bool wasLive = root.isLive();
  root.scene().removeRoot(root);
  root.scene().moveSubtreeTo(root, scene);
  scene.insertRoot(root, -1);
  if (root.isLive() != wasLive) refreshHierarchyLifecycle(root);
}

// ---- frame ----

void World::addSystem(std::unique_ptr<FrameSystem> system) { systems_.push_back(std::move(system)); }

void World::runFrame(float deltaSeconds) {
  Clock& c = clock_;
  c.unscaledDeltaTime = std::max(0.0f, deltaSeconds);
  c.deltaTime = std::min(c.unscaledDeltaTime, c.maximumDeltaTime) * c.timeScale;
  c.time += c.deltaTime;
  ++c.frameCount;

  for (auto& s : systems_) s->beginFrame();
  runPendingStarts();

  c.accumulator += c.deltaTime;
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

// ---- lifecycle ----

void World::componentAdded(Component& component) {
  component.creationSeq_ = nextCreationSeq_++;
  if (component.gameObject().isLive()) refreshLifecycle(component);
}

// Brings one component's callbacks in line with its state; safe to call at any time, and
// re-entrant: a callback that changes the state again is followed at once.
void World::refreshLifecycle(Component& c) {
  if (c.dead_) return;
  GameObject& object = c.gameObject();
  if (object.isLive() && !c.awoken_) {
    c.awoken_ = true;
    c.awake();
  }
  const bool wanted = c.enabled_ && object.isLive();
  if (wanted && !c.lifecycleEnabled_) {
    c.lifecycleEnabled_ = true;
    c.onEnable();
    if (!c.started_ && !c.startQueued_) {
      c.startQueued_ = true;
      pendingStarts_.emplace_back(&c);
    }
  } else if (!wanted && c.lifecycleEnabled_) {
    c.lifecycleEnabled_ = false;
    c.onDisable();
  }
  if (!object.isLive()) stopCoroutines(c);
}

void World::refreshHierarchyLifecycle(GameObject& root) {
  std::vector<GameObject*> objects;
  collectSubtree(root, objects);
  std::vector<Ref<Component>> components;
  for (GameObject* go : objects)
    for (const auto& c : go->components()) components.emplace_back(c.get());
  for (const Ref<Component>& c : components)
    if (c) refreshLifecycle(*c);
}

bool World::runsBefore(const Component* a, const Component* b) {
  return a->executionOrder_ != b->executionOrder_ ? a->executionOrder_ < b->executionOrder_
                                                  : a->creationSeq_ < b->creationSeq_;
}

void World::runPendingStarts() {
  std::vector<Ref<Component>> batch;
  batch.swap(pendingStarts_);
  std::vector<Component*> queued;
  for (const Ref<Component>& ref : batch)
    if (ref) queued.push_back(ref.get());
  std::sort(queued.begin(), queued.end(), runsBefore);

  std::vector<Ref<Component>> started;
  for (Component* c : queued) {
    c->startQueued_ = false;
    // Disabled meanwhile: it queues again when it is next enabled.
    if (c->started_ || !c->isActiveAndEnabled()) continue;
    c->started_ = true;
    started.emplace_back(c);
    c->start();
  }
  for (const Ref<Component>& c : started)
    if (c) componentStarted(*c);
}

void World::componentStarted(Component& c) {
  for (TickList* list : {&fixedUpdates_, &updates_, &lateUpdates_}) {
    auto& v = list->components;
    // Started in order, so this usually appends.
    v.insert(std::upper_bound(v.begin(), v.end(), &c, runsBefore), &c);
  }
}

void World::dispatch(TickList& list) {
  bool dropped = false;
  auto& v = list.components;
  for (std::size_t i = 0; i < v.size(); ++i) {
    Component* c = v[i];
    if (!c || c->dead_ || !c->enabled_ || !c->gameObject_->isLive()) continue;
    switch (list.tick) {
      case Component::kFixedUpdateTick: c->fixedUpdate(); break;
      case Component::kUpdateTick: c->update(); break;
      default: c->lateUpdate(); break;
    }
    if (c->unusedTicks_ & list.tick) {
      v[i] = nullptr;
      dropped = true;
    }
  }
  if (dropped) std::erase(v, nullptr);
}

// ---- coroutines ----

void Coroutine::promise_type::unhandled_exception() {
  try {
    throw;
  } catch (const std::exception& e) {
    logError(std::string("A coroutine ended with an exception: ") + e.what());
  } catch (...) {
    logError("A coroutine ended with an unknown exception");
  }
}

void World::startCoroutine(Component& owner, Coroutine routine) {
  if (!owner.gameObject().isLive()) {
    logWarning("Coroutine not started: '" + owner.gameObject().name() + "' is not active");
    return;
  }
  RunningCoroutine running{Ref<Component>(&owner), routine.release()};
  Coroutine::Handle previous = runningCoroutine_;
  runningCoroutine_ = running.handle;
  running.handle.resume();
  runningCoroutine_ = previous;
  if (running.handle.done() || running.stopRequested) {
    running.handle.destroy();
    return;
  }
  // It may have been stopped while running (its object deactivated itself).
  if (!owner.gameObject().isLive()) {
    running.handle.destroy();
    return;
  }
  noteSuspension(running);
  coroutines_.push_back(running);
}

void World::noteSuspension(RunningCoroutine& r) {
  const Wait& wait = r.handle.promise().wait;
  r.suspendedFrame = clock_.frameCount;
  r.suspendedAtEndOfFrame = inEndOfFramePass_;
  r.wakeTime = clock_.time + (wait.kind == WaitKind::Seconds ? wait.seconds : 0.0);
}

bool World::isDue(const RunningCoroutine& r, bool endOfFrame) const {
  switch (r.handle.promise().wait.kind) {
    case WaitKind::EndOfFrame:
      return endOfFrame && (!r.suspendedAtEndOfFrame || clock_.frameCount > r.suspendedFrame);
    case WaitKind::Seconds:
      return !endOfFrame && clock_.frameCount > r.suspendedFrame && clock_.time + 1e-9 >= r.wakeTime;
    default:
      return !endOfFrame && clock_.frameCount > r.suspendedFrame;
  }
}

void World::resumeCoroutines(bool endOfFrame) {
  inEndOfFramePass_ = endOfFrame;
  const std::size_t count = coroutines_.size();  // routines started during the pass wait
  for (std::size_t i = 0; i < count; ++i) {
    if (!coroutines_[i].handle || !isDue(coroutines_[i], endOfFrame)) continue;
    Component* owner = coroutines_[i].owner.get();
    if (!owner || !owner->gameObject().isLive()) {
      coroutines_[i].handle.destroy();
      coroutines_[i].handle = nullptr;
      continue;
    }
    Coroutine::Handle handle = coroutines_[i].handle;
    runningCoroutine_ = handle;
    handle.resume();
    runningCoroutine_ = nullptr;
    RunningCoroutine& r = coroutines_[i];  // the vector may have grown meanwhile
    if (handle.done() || r.stopRequested) {
      handle.destroy();
      r.handle = nullptr;
    } else {
      noteSuspension(r);
    }
  }
  std::erase_if(coroutines_, [](const RunningCoroutine& r) { return !r.handle; });
  inEndOfFramePass_ = false;
}

void World::stopCoroutines(const Component& owner) {
  for (RunningCoroutine& r : coroutines_) {
    if (!r.handle || r.owner.get() != &owner) continue;
    if (r.handle == runningCoroutine_) {
      r.stopRequested = true;
    } else {
      r.handle.destroy();
      r.handle = nullptr;
    }
  }
}

// ---- destruction ----

void World::destroy(GameObject& object) {
  if (object.destroyPending_) return;
  object.destroyPending_ = true;
  destroyObjects_.emplace_back(&object);
}

void World::destroy(Component& component) {
  if (dynamic_cast<Transform*>(&component)) {
    logError("The Transform of '" + component.gameObject().name() + "' cannot be destroyed alone; destroy the object");
    return;
  }
  if (component.destroyPending_) return;
  component.destroyPending_ = true;
  destroyComponents_.emplace_back(&component);
}

void World::processDestroyQueue() {
  while (!destroyObjects_.empty() || !destroyComponents_.empty()) {
    std::vector<Ref<GameObject>> objects;
    std::vector<Ref<Component>> components;
    objects.swap(destroyObjects_);
    components.swap(destroyComponents_);
    destroyBatch(objects, components);
  }
}

void World::runDestroyCallbacks(Component& c) {
  if (c.lifecycleEnabled_) {
    c.lifecycleEnabled_ = false;
    c.onDisable();
  }
  if (c.awoken_) c.onDestroy();
}

// Every callback of the batch runs before anything is deleted, so objects destroyed together
// can still reach each other from onDestroy.
void World::destroyBatch(const std::vector<Ref<GameObject>>& objectRefs, const std::vector<Ref<Component>>& componentRefs) {
  // Parents go first, and their children are read after the parent's callbacks: an onDestroy
  // that moves a child out of the dying hierarchy (a container releasing its groups) saves it.
  std::vector<GameObject*> objects;
  std::unordered_set<const GameObject*> seen;
  std::vector<GameObject*> pending;
  for (auto it = objectRefs.rbegin(); it != objectRefs.rend(); ++it)
    if (*it) pending.push_back(it->get());
  while (!pending.empty()) {
    GameObject* go = pending.back();
    pending.pop_back();
    if (!seen.insert(go).second) continue;
    go->destroyPending_ = true;
    objects.push_back(go);
    std::vector<Ref<Component>> snapshot;
    for (const auto& c : go->components()) snapshot.emplace_back(c.get());
    for (const Ref<Component>& c : snapshot)
      if (c) runDestroyCallbacks(*c);
    const auto& children = go->transform().children();
    for (auto child = children.rbegin(); child != children.rend(); ++child) pending.push_back(&(*child)->gameObject());
  }
  std::vector<Component*> components;
  for (const Ref<Component>& ref : componentRefs)
    if (ref && !seen.count(&ref->gameObject())) components.push_back(ref.get());
  for (Component* c : components) runDestroyCallbacks(*c);

  bool tickedDied = false;
  auto kill = [&](Component& c) {
    stopCoroutines(c);
    tickedDied |= c.started_;
    c.markDead();
  };
  for (GameObject* go : objects) {
    for (const auto& c : go->components()) kill(*c);
    go->markDead();
  }
  for (Component* c : components) kill(*c);
  if (tickedDied)
    for (TickList* list : {&fixedUpdates_, &updates_, &lateUpdates_})
      std::erase_if(list->components, [](const Component* c) { return c->dead_; });

  std::unordered_set<Scene*> scenes;
  for (GameObject* go : objects) {
    Transform* parent = go->transform().parent();
    if (!parent || !parent->gameObject().dead_) go->transform().detachFromParent();
    scenes.insert(&go->scene());
  }
  std::unordered_set<GameObject*> owners;
  for (Component* c : components) owners.insert(&c->gameObject());
  for (GameObject* owner : owners) deleteDeadComponents(*owner);
  for (Scene* scene : scenes) scene->eraseDeadObjects();
}

void World::deleteDeadComponents(GameObject& object) {
  std::erase_if(object.components_, [](const std::unique_ptr<Component>& c) { return c->dead_; });
}

// ---- free functions ----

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
