// Animation: plays one of its named clips at a time on its object and the objects below it,
// setting their local positions and rotations every frame (in update). play() starts a clip from
// its beginning at once and replaces the one playing; there is no blending between clips.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/animation_clip.h"
#include "engine/scene/component.h"

namespace gw {

class Animation final : public Component {
 public:
  // A clip with the name of one already held replaces it.
  void addClip(std::shared_ptr<const AnimationClip> clip);
  // Null when no clip has the name.
  const AnimationClip* clip(std::string_view name) const;

  // Played when the component starts, if set and playAutomatically is on (the default).
  void setDefaultClip(std::string_view name) { defaultClip_ = name; }
  void setPlayAutomatically(bool automatic) { playAutomatically_ = automatic; }

  // False, with a warning, when no clip has that name.
  bool play(std::string_view name);
  void stop();
  bool isPlaying() const { return playing_ != nullptr; }
  bool isPlaying(std::string_view name) const { return playing_ && playing_->name() == name; }

 private:
  void start() override;
  void update() override;
  void applyPose() const;
  std::vector<std::shared_ptr<const AnimationClip>>::const_iterator findClip(std::string_view name) const;

  std::vector<std::shared_ptr<const AnimationClip>> clips_;
  std::shared_ptr<const AnimationClip> playing_;
  float elapsed_ = 0;
  std::string defaultClip_;
  bool playAutomatically_ = true;
};

}  // namespace gw
