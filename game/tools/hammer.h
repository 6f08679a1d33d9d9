#pragma once
// The hammer in the player's hand: "Use" swings it, and a short sphere cast in front of the
// camera pushes the block it meets along the view direction. It works in any mode while its
// object exists; destroying the object ends a running swing.
//
//   state    | ready | entered by                          | left by
//   idle     | true  | creation; the end of a swing        | "Use" pressed
//   swinging | false | "Use" pressed while idle            | 0.46 s later, or destruction
//
//   swing: play "hammer_attack" -> 0.06 s -> hit test, push, s_hit or s_miss -> 0.4 s
//          -> play "hammer_idle", ready again
#include <memory>

#include "engine/audio/audio_clip.h"
#include "engine/scene/component.h"
#include "engine/scene/coroutine.h"
#include "engine/scene/object.h"

namespace gw {
class Animation;
class AudioSource;
}  // namespace gw

class Hammer : public gw::Component {
 public:
  static constexpr float kHitDelay = 0.06f;  // from the start of the swing to the hit test
  static constexpr float kRecovery = 0.4f;   // after the hit test
  static constexpr float kHitRadius = 0.2f;
  static constexpr float kReach = 2.0f;

  float force = 5;
  std::shared_ptr<const gw::AudioClip> s_hit;
  std::shared_ptr<const gw::AudioClip> s_miss;

 protected:
  void start() override;
  void update() override;

 private:
  gw::Coroutine swing();
  // The hit test at the camera's pose of this moment; true when it met a collider.
  bool strike() const;
  void playClip(const char* name) const;
  void playSound(const std::shared_ptr<const gw::AudioClip>& clip) const;

  gw::Ref<gw::Animation> anim;
  bool ready = true;
  gw::Ref<gw::AudioSource> _as;
};
