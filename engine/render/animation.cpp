/*
 * Holds clips with distinct names and poses the object's hierarchy from the one that is playing.
 * play() rewinds the clock and poses at once; update() then adds the frame's time, samples the
 * clip and writes the result to the transforms its track paths lead to. A null playing_ means that
 * nothing plays.
 */
#include "engine/render/animation.h"

#include <algorithm>

#include "engine/platform/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/time.h"

namespace gw {
namespace {

// The object `path` names below `root`, or null when a name on the way is missing.
Transform* findByPath(Transform& root, std::string_view path) {
  Transform* at = &root;
  while (at && !path.empty()) {
    const std::size_t slash = path.find('/');
    // Without a slash left, substr takes the whole rest as the last name.
    at = at->find(path.substr(0, slash));
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return at;
}

}  // namespace

void Animation::addClip(std::shared_ptr<const AnimationClip> clip) {
  // findClip dereferences every entry, so a null must not get into the list.
  if (!clip) return;
  const auto same = findClip(clip->name());
  if (same != clips_.end())
    clips_[static_cast<std::size_t>(same - clips_.begin())] = std::move(clip);
  else
    clips_.push_back(std::move(clip));
}

const AnimationClip* Animation::clip(std::string_view name) const {
  const auto found = findClip(name);
  return found == clips_.end() ? nullptr : found->get();
}

std::vector<std::shared_ptr<const AnimationClip>>::const_iterator Animation::findClip(std::string_view name) const {
  return std::find_if(clips_.begin(), clips_.end(), [&](const auto& c) { return c->name() == name; });
}

bool Animation::play(std::string_view name) {
  const auto found = findClip(name);
  if (found == clips_.end()) {
    logWarning("Animation on '" + gameObject().name() + "' has no clip named '" + std::string(name) + "'");
    return false;
  }
  // Shares ownership, so a clip that addClip replaces meanwhile plays on to its end.
  playing_ = *found;
  elapsed_ = 0;
  applyPose();
  return true;
}

void Animation::stop() {
  playing_.reset();
  elapsed_ = 0;
}

void Animation::start() {
  // A clip started before this call is left playing.
  if (playAutomatically_ && !defaultClip_.empty() && !playing_) play(defaultClip_);
}

void Animation::update() {
  if (!playing_) return;
  elapsed_ += Time::deltaTime();
  applyPose();
  // Checked after posing, so the final pose is written first: with length 1 and elapsed 1.02,
  // clipTime gives 1.
  if (playing_->wrapMode() == WrapMode::Once && elapsed_ >= playing_->length()) stop();
}

void Animation::applyPose() const {
  const float t = playing_->clipTime(elapsed_);
  for (const AnimationTrack& track : playing_->tracks()) {
    Transform* target = findByPath(transform(), track.path);
    if (!target) continue;  // the object is gone or renamed: its keys are skipped
    // A track without position keys leaves the object's position alone, and likewise for rotation.
    if (const auto p = track.positionAt(t)) target->setLocalPosition(*p);
    if (const auto r = track.rotationAt(t)) target->setLocalRotation(*r);
  }
}

}  // namespace gw
