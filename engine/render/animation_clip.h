// AnimationClip: named keyframes of local position and rotation for an object and the objects
// below it, shared by pointer (std::shared_ptr<const AnimationClip>) between the Animation
// components that play it. Between keys positions move linearly and rotations turn along the
// shorter arc; before the first key and after the last the nearest key holds.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/quat.h"
#include "engine/math/vec3.h"

namespace gw {

enum class WrapMode {
  Once,          // stops at the end, keeping the last pose
  Loop,          // starts over from the beginning
  ClampForever,  // holds the last pose and goes on playing
};

struct PositionKey {
  float time;
  Vec3 value;
};
struct RotationKey {
  float time;
  Quat value;
};

// The keys of one animated object: `path` names it from the animated object by child names,
// "" for the object itself, "Arm/Hand" for a grandchild.
struct AnimationTrack {
  std::string path;
  std::vector<PositionKey> positions;  // sorted by time
  std::vector<RotationKey> rotations;  // sorted by time

  std::optional<Vec3> positionAt(float time) const;
  std::optional<Quat> rotationAt(float time) const;
};

class AnimationClip {
 public:
  explicit AnimationClip(std::string name, WrapMode wrapMode = WrapMode::Once);

  const std::string& name() const { return name_; }
  WrapMode wrapMode() const { return wrapMode_; }
  // The time of the last key, in seconds.
  float length() const { return length_; }
  const std::vector<AnimationTrack>& tracks() const { return tracks_; }

  // Keys may be added in any order; a key at the time of an existing one replaces it. Negative
  // times are taken as 0.
  void addPositionKey(std::string_view path, float time, Vec3 localPosition);
  void addRotationKey(std::string_view path, float time, Quat localRotation);

  // Playing time `elapsed` mapped into the clip by its wrap mode.
  float clipTime(float elapsed) const;

 private:
  AnimationTrack& track(std::string_view path);

  std::string name_;
  WrapMode wrapMode_;
  float length_ = 0;
  std::vector<AnimationTrack> tracks_;
};

}  // namespace gw
