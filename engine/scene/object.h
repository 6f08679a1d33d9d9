#pragma once
// Identity and weak handles for everything that lives in a scene.
// Every GameObject and Component has a unique nonzero id for the run (never reused). Code that
// keeps an object across frames holds a Ref<T>: it reads as null once the target is destroyed
// (at the end of the frame in which destroy() was called), so a stale handle is never dangling.
#include <cstdint>
#include <memory>

namespace gw {

namespace detail {
struct Liveness {
  bool alive = true;
};
}  // namespace detail

class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  std::int32_t instanceId() const { return instanceId_; }
  // True from the call to destroy() until the object is gone at the end of the frame.
  bool isDestroyPending() const { return destroyPending_; }

 private:
  template <class T>
  friend class Ref;
  friend class World;
  friend class Scene;

  const std::shared_ptr<detail::Liveness>& liveness() const;
  void markDead();

  std::int32_t instanceId_;
  bool destroyPending_ = false;
  bool dead_ = false;                                   // its onDestroy ran; deleted at the next safe point
  mutable std::shared_ptr<detail::Liveness> liveness_;  // made on the first Ref only
};

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) : target_(target) {
    if (target_) liveness_ = static_cast<const Object*>(target_)->liveness();
  }
  template <class U>
  requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : Ref(other.get()) {}

  T* get() const { return liveness_ && liveness_->alive ? target_ : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }

  friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
  friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

 private:
  T* target_ = nullptr;
  std::shared_ptr<detail::Liveness> liveness_;
};

}  // namespace gw
