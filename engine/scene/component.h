#pragma once
// Component: behaviour attached to a GameObject, owned by it, called by the World.
//
// What each callback may assume (every callback runs on the main thread):
//   awake         once, when the component first finds its object active in the hierarchy; the
//                 whole hierarchy it was created with (a template's) exists, other objects' awake
//                 may or may not have run.
//   onEnable      after awake, whenever the component becomes enabled on an active object.
//   start         once, before its first fixedUpdate/update, at the beginning of the frame after
//                 it was created (or the first frame it is enabled and active); every component of
//                 the scene created earlier has had awake. Order: per-type execution order, then
//                 creation order.
//   fixedUpdate   every fixed step (0.02 s), before the physics step; 0..n times per frame.
//   update        once per frame; lateUpdate once per frame after every update and coroutine.
//   onDisable     when it stops being enabled-and-active, and before onDestroy.
//   onDestroy     at the end of the frame in which it or its object was destroyed; other objects
//                 destroyed in the same frame still exist until every onDestroy has run.
//   onParentChanged  after the object or one of its ancestors was re-parented.
// A type that does not override a tick (fixedUpdate, update, lateUpdate) or onParentChanged stops
// receiving it after the first call, so idle components cost nothing; an override must not call
// the base version.
#include <string_view>

#include "engine/scene/messages.h"
#include "engine/scene/object.h"

namespace gw {

class GameObject;
class Transform;
class Coroutine;

class Component : public Object {
 public:
  ~Component() override;

  GameObject& gameObject() const { return *gameObject_; }
  Transform& transform() const;

  bool enabled() const { return enabled_; }
  void setEnabled(bool enabled);
  // Enabled and on an object that is active in the hierarchy: the state in which it ticks.
  bool isActiveAndEnabled() const;

  // Runs the routine until its first wait, then resumes it from the frame loop. It stops when
  // this component's object is destroyed or deactivated.
  void startCoroutine(Coroutine routine);
  void stopAllCoroutines();

  // Message handlers of this type, by name (see messages.h); none by default.
  virtual const MessageTable* messageTable() const { return nullptr; }

 protected:
  Component() = default;

  virtual void awake() {}
  virtual void onEnable() {}
  virtual void start() {}
  virtual void fixedUpdate();
  virtual void update();
  virtual void lateUpdate();
  virtual void onDisable() {}
  virtual void onDestroy() {}
  virtual void onParentChanged();

 private:
  friend class GameObject;
  friend class Transform;
  friend class World;

  static constexpr unsigned kFixedUpdateTick = 1, kUpdateTick = 2, kLateUpdateTick = 4, kParentChangedCall = 8;

  // Running or not, in step with its object's count of components that hear onParentChanged.
  void setLifecycleEnabled(bool enabled);

  GameObject* gameObject_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool startQueued_ = false;
  bool lifecycleEnabled_ = false;  // onEnable ran and onDisable did not since
  unsigned unusedTicks_ = 0;       // calls whose base version ran: the type does not override them
  int executionOrder_ = 0;
  std::uint64_t creationSeq_ = 0;
};

}  // namespace gw
