#pragma once
// Transform: an object's pose and its place in the hierarchy (ordered children).
// World values are cached and recomputed lazily after a local change anywhere above. Scale is
// composed per axis (lossy scale), which is exact as long as no rotated parent scales unevenly.
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/math/mat4.h"
#include "engine/math/quat.h"
#include "engine/math/vec3.h"
#include "engine/scene/component.h"

namespace gw {

class Transform final : public Component {
 public:
  Transform* parent() const { return parent_; }
  // Keeps the world pose unless worldPositionStays is false (then the local values are kept).
  void setParent(Transform* parent, bool worldPositionStays = true);
  // The same as setParent(parent, true) on each of `children` in turn, made for moving
  // thousands of children at once: the running components below them hear onParentChanged after
  // every child has moved, in the children's order. A child that changes scene or becomes
  // active or inactive there is moved by setParent itself, and hears at once.
  static void setParentOfAll(const std::vector<Transform*>& children, Transform* parent);
  Transform& root();
  bool isChildOf(const Transform& ancestor) const;  // true for itself too

  int childCount() const { return static_cast<int>(children().size()); }
  Transform* getChild(int index) const;  // null when out of range
  const std::vector<Transform*>& children() const;
  Transform* find(std::string_view childName) const;  // direct child by name
  int siblingIndex() const;
  void setSiblingIndex(int index);
  void setAsFirstSibling() { setSiblingIndex(0); }
  void setAsLastSibling();

  Vec3 localPosition() const { return localPosition_; }
  Quat localRotation() const { return localRotation_; }
  Vec3 localScale() const { return localScale_; }
  Vec3 localEulerAngles() const { return localRotation_.eulerAngles(); }
  void setLocalPosition(Vec3 p);
  void setLocalRotation(Quat r);
  void setLocalScale(Vec3 s);
  void setLocalEulerAngles(Vec3 degrees) { setLocalRotation(Quat::euler(degrees)); }
  void setLocalPositionAndRotation(Vec3 p, Quat r);

  Vec3 position() const;
  Quat rotation() const;
  Vec3 lossyScale() const;
  Vec3 eulerAngles() const { return rotation().eulerAngles(); }
  void setPosition(Vec3 p);
  void setRotation(Quat r);
  void setEulerAngles(Vec3 degrees) { setRotation(Quat::euler(degrees)); }
  void setPositionAndRotation(Vec3 p, Quat r);

  Vec3 forward() const { return rotation() * Vec3::forward(); }
  Vec3 right() const { return rotation() * Vec3::right(); }
  Vec3 up() const { return rotation() * Vec3::up(); }

  Vec3 transformPoint(Vec3 local) const;
  Vec3 inverseTransformPoint(Vec3 world) const;
  Vec3 transformDirection(Vec3 local) const { return rotation() * local; }
  Vec3 inverseTransformDirection(Vec3 world) const { return rotation().inverse() * world; }
  Vec3 transformVector(Vec3 local) const { return rotation() * scale(lossyScale(), local); }
  Vec3 inverseTransformVector(Vec3 world) const;
  Mat4 localToWorldMatrix() const;
  Mat4 worldToLocalMatrix() const { return localToWorldMatrix().inverseAffine(); }

  void translate(Vec3 worldOffset) { setPosition(position() + worldOffset); }
  void rotateAround(Vec3 point, Vec3 axis, float degrees);

  // Grows on every change of this transform's own local values or parent.
  std::uint64_t localVersion() const { return localVersion_; }
  // Grows on every such change of any transform, so a poller can skip quiet frames.
  static std::uint64_t anyChangeCount() { return anyChangeCount_; }
  // The anyChangeCount() of the last time code set this transform's local values, and of the
  // last time it did so on this transform or anything below it: a poller that saw count c looks
  // only into subtrees set after c. Re-parenting does not count: every component below hears of
  // it through onParentChanged.
  std::uint64_t lastSet() const { return lastSet_; }
  std::uint64_t lastSetBelow() const { return lastSetBelow_; }

  // A watched transform (a non-zero token) passes its token to the hook each time its world pose
  // goes stale, through a change of its own or of anything above it, and then not again until the
  // pose is read: a watcher reads the pose when it starts watching and each time it is told.
  using WorldWatchHook = void (*)(std::uint32_t token);
  static WorldWatchHook worldWatchHook() { return worldWatchHook_; }
  static void setWorldWatchHook(WorldWatchHook hook) { worldWatchHook_ = hook; }
  std::uint32_t worldWatch() const { return worldWatch_; }
  void setWorldWatch(std::uint32_t token) { worldWatch_ = token; }

 private:
  friend class GameObject;
  friend class World;

  void localChanged(bool valuesSet = true);
  void markWorldDirty();
  void refreshWorld() const;
  void detachFromParent();
  void attachTo(Transform* parent, int index);
  // Whether setParentOfAll may move it without the checks and the lifecycle of setParent: it
  // stays in its scene, alive as it was, and the parent is not below it.
  bool movesPlainlyUnder(const Transform& parent) const;
  static void collectRunning(const GameObject& object, std::vector<Component*>& running);

  Transform* parent_ = nullptr;
  // A child that leaves leaves a gap, closed the next time the children are read, so that
  // moving thousands of children out of one parent does not shift the list once per child.
  mutable std::vector<Transform*> children_;
  mutable std::size_t childGaps_ = 0;
  std::size_t childSlot_ = 0;  // its index in the parent's list
  Vec3 localPosition_;
  Quat localRotation_;
  Vec3 localScale_ = Vec3::one();
  std::uint64_t localVersion_ = 0;
  std::uint64_t lastSet_ = 0;
  std::uint64_t lastSetBelow_ = 0;
  std::uint32_t worldWatch_ = 0;

  mutable bool worldDirty_ = true;
  mutable Vec3 worldPosition_;
  mutable Quat worldRotation_;
  mutable Vec3 worldScale_ = Vec3::one();

  static inline std::uint64_t anyChangeCount_ = 0;
  static inline WorldWatchHook worldWatchHook_ = nullptr;
};

}  // namespace gw
