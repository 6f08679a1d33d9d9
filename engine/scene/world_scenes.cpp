/*
 * Scene switching is split into a request and its execution: loadScene only checks and records an
 * index, and runPendingSceneLoad later tears the active scene down and builds the new one.
 * loadSceneNow does both in one call. dontDestroyOnLoad keeps a root through this by moving its
 * subtree to the persistent scene.
 */
#include "engine/scene/world.h"

#include <string>

#include "engine/platform/log.h"

namespace gw {
namespace {

constexpr int kTearDownRounds = 8;  // onDestroy that keeps creating objects cannot hang

}  // namespace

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
  // Cleared before any onDestroy or awake can run, so a loadScene call made from one is kept as a
  // new request.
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
  // Looping over a copy keeps roots added during start-up from disturbing the loop.
  const std::vector<GameObject*> roots = activeScene_->rootObjects();
  for (GameObject* root : roots) refreshHierarchyLifecycle(*root);
}

void World::tearDownScene(Scene& scene) {
  // Objects created by onDestroy are caught by the next round.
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
  // Must come before moveSubtreeTo, while root.scene() is still the old scene.
  root.scene().removeRoot(root);
  root.scene().moveSubtreeTo(root, scene);
  scene.insertRoot(root, -1);
  if (root.isLive() != wasLive) refreshHierarchyLifecycle(root);
}

}  // namespace gw
