/*
 * Builds a clip's tracks key by key and samples them at a given time. Adding a key finds or
 * creates the track for its path, inserts the key in time order and stretches length_ to cover it.
 * Sampling relies on that order for its binary search, and clipTime turns playing time into the
 * time to sample.
 */
#include "engine/render/animation_clip.h"

#include <algorithm>

#include "engine/math/mathf.h"

namespace gw {
namespace {

template <class Key>
void insertKey(std::vector<Key>& keys, Key key) {
  const auto at =
      std::lower_bound(keys.begin(), keys.end(), key.time, [](const Key& k, float t) { return k.time < t; });
  // Replacing on an equal time keeps the times distinct, so sampleKeys never divides by zero
  // between neighbours.
  if (at != keys.end() && at->time == key.time)
    *at = key;
  else
    keys.insert(at, key);
}

// The value at `time` between the two keys around it; the nearest key's beyond the ends.
template <class Key, class Mix>
auto sampleKeys(const std::vector<Key>& keys, float time, Mix mix) -> std::optional<decltype(Key::value)> {
  if (keys.empty()) return std::nullopt;
  // The two end checks also guard the search below: for a time strictly inside the span, there is
  // a key on both sides.
  if (time <= keys.front().time) return keys.front().value;
  if (time >= keys.back().time) return keys.back().value;
  const auto after = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Key& k) { return t < k.time; });
  const Key& before = *(after - 1);
  // With keys at 1 and 3, time 1.5 gives a fraction of 0.25.
  return mix(before.value, after->value, (time - before.time) / (after->time - before.time));
}

}  // namespace

std::optional<Vec3> AnimationTrack::positionAt(float time) const {
  return sampleKeys(positions, time, [](Vec3 a, Vec3 b, float t) { return lerp(a, b, t); });
}

std::optional<Quat> AnimationTrack::rotationAt(float time) const {
  return sampleKeys(rotations, time, [](Quat a, Quat b, float t) { return slerp(a, b, t); });
}

AnimationClip::AnimationClip(std::string name, WrapMode wrapMode) : name_(std::move(name)), wrapMode_(wrapMode) {}

// The reference holds only until another track is added, as push_back may move the tracks.
AnimationTrack& AnimationClip::track(std::string_view path) {
  const auto found =
      std::find_if(tracks_.begin(), tracks_.end(), [&](const AnimationTrack& t) { return t.path == path; });
  if (found != tracks_.end()) return *found;
  tracks_.push_back({std::string(path), {}, {}});
  return tracks_.back();
}

void AnimationClip::addPositionKey(std::string_view path, float time, Vec3 localPosition) {
  time = std::max(time, 0.0f);
  insertKey(track(path).positions, PositionKey{time, localPosition});
  length_ = std::max(length_, time);
}

void AnimationClip::addRotationKey(std::string_view path, float time, Quat localRotation) {
  time = std::max(time, 0.0f);
  // Normalized once here, so sampling starts from unit rotations.
  insertKey(track(path).rotations, RotationKey{time, localRotation.normalized()});
  length_ = std::max(length_, time);
}

float AnimationClip::clipTime(float elapsed) const {
  // A looping clip whose keys are all at 0 has no span to repeat, so it stays at 0.
  if (wrapMode_ == WrapMode::Loop) return length_ > 0 ? repeat(elapsed, length_) : 0.0f;
  // Once and ClampForever map time alike; Animation::update makes the difference by stopping a
  // Once clip.
  return std::clamp(elapsed, 0.0f, length_);
}

}  // namespace gw
