#pragma once
// World: the running game. Owns the loaded scene, the persistent scene, the clock, the frame
// systems (input, physics, rendering plug in here) and every lifecycle queue. One World is
// current at a time; tests make a fresh one per case. The members live in one file per concern:
// world_scenes, world_frame, world_lifecycle, world_coroutines, world_destruction.
//
// One frame (runFrame):
//   clock -> systems' beginFrame (input) -> pending starts -> 0..n fixed steps (fixedUpdate, then
//   the scenes' services' afterFixedStep (physics), then systems' afterFixedStep) -> update ->
//   coroutines -> lateUpdate -> systems' render -> end-of-frame coroutines -> deferred
//   destruction -> pending scene load
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/coroutine.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"

namespace gw {

class FrameSystem {
 public:
  virtual ~FrameSystem() = default;
  virtual void beginFrame() {}
  virtual void afterFixedStep() {}
  virtual void render() {}
};

struct SceneDefinition {
  std::string name;
  std::function<void(Scene&)> build;  // creates the scene's objects
};

class World {
 public:
  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  static World& current();
  static World* tryCurrent() { return current_; }
  // Unique for the process: tells one run (a World's life) from the next, which may reuse the
  // same address.
  std::uint64_t runId() const { return runId_; }

  // Scenes.
  void setBuildList(std::vector<SceneDefinition> scenes);
  int sceneCount() const { return static_cast<int>(buildList_.size()); }
  void loadScene(int buildIndex);     // takes effect at the end of the frame
  void loadSceneNow(int buildIndex);  // start-up and tests, outside a frame
  Scene& activeScene() { return *activeScene_; }
  Scene& persistentScene() { return *persistentScene_; }
  template <class T>
  T* findFirstActive() const;

  // Frames.
  void runFrame(float deltaSeconds);
  void addSystem(std::unique_ptr<FrameSystem> system);
  template <class T>
  T* findSystem() const;

  // Lifetimes.
  void destroy(GameObject& object);
  void destroy(Component& component);
  void dontDestroyOnLoad(GameObject& object);
  // Makes a root object (and all below it) a root of `scene`, starting its lifecycle if the scene runs.
  void moveRootToScene(GameObject& root, Scene& scene);

 private:
  friend class Component;
  friend class GameObject;
  friend class Transform;
  friend class Time;
  friend GameObject* instantiate(const class Template&, Vec3, Quat, Transform*);

  struct Clock {
    double time = 0, fixedTime = 0, accumulator = 0;
    float deltaTime = 0, unscaledDeltaTime = 0, fixedDeltaTime = 0.02f;
    float timeScale = 1, maximumDeltaTime = 1.0f / 3.0f;
    std::int64_t frameCount = 0;
    bool inFixedStep = false;
  };
  struct RunningCoroutine {
    Ref<Component> owner;
    Coroutine::Handle handle;
    double wakeTime = 0;
    std::int64_t suspendedFrame = 0;
    bool suspendedAtEndOfFrame = false;
    bool stopRequested = false;  // stopped while running; destroyed once it suspends
  };
  struct TickList {
    unsigned tick;
    std::vector<Component*> components;  // by (execution order, creation)
  };

  // Lifecycle.
  void componentAdded(Component& component);
  void refreshLifecycle(Component& component);
  void refreshHierarchyLifecycle(GameObject& root);
  static bool runsBefore(const Component* a, const Component* b);
  void runPendingStarts();
  void dispatch(TickList& list);
  void componentStarted(Component& component);

  // Coroutines.
  void startCoroutine(Component& owner, Coroutine routine);
  void stopCoroutines(const Component& owner);
  void resumeCoroutines(bool endOfFrame);
  void noteSuspension(RunningCoroutine& running);
  bool isDue(const RunningCoroutine& running, bool endOfFrame) const;

  // Destruction.
  void processDestroyQueue();
  void destroyBatch(const std::vector<Ref<GameObject>>& objects, const std::vector<Ref<Component>>& components);
  void runDestroyCallbacks(Component& component);
  void deleteDeadComponents(GameObject& object);
  void tearDownScene(Scene& scene);
  void runPendingSceneLoad();
  void buildScene(int buildIndex);

  static inline World* current_ = nullptr;
  static inline std::uint64_t lastRunId_ = 0;
  World* previous_ = nullptr;
  std::uint64_t runId_;

  std::vector<SceneDefinition> buildList_;
  std::unique_ptr<Scene> persistentScene_;
  std::unique_ptr<Scene> activeScene_;
  int pendingSceneLoad_ = -1;
  Clock clock_;
  std::vector<std::unique_ptr<FrameSystem>> systems_;

  std::uint64_t nextCreationSeq_ = 1;
  std::vector<Ref<Component>> pendingStarts_;
  TickList fixedUpdates_, updates_, lateUpdates_;

  std::vector<RunningCoroutine> coroutines_;
  Coroutine::Handle runningCoroutine_;
  bool inEndOfFramePass_ = false;
  std::vector<Ref<GameObject>> destroyObjects_;
  std::vector<Ref<Component>> destroyComponents_;
};

template <class T>
T* World::findFirstActive() const {
  if (T* found = activeScene_->findFirstActive<T>()) return found;
  return persistentScene_->findFirstActive<T>();
}

template <class T>
T* World::findSystem() const {
  for (const auto& s : systems_)
    if (T* found = dynamic_cast<T*>(s.get())) return found;
  return nullptr;
}

// The calls game code makes, on the current World.
void destroy(GameObject* object);
void destroy(Component* component);
void dontDestroyOnLoad(GameObject* object);
template <class T>
T* findFirstActive() {
  return World::current().findFirstActive<T>();
}

}  // namespace gw
