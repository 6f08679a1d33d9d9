// AudioSource: plays sounds from its object into the World's mixer. play() plays its clip
// (restarting it); playOneShot() plays any clip once on top, without touching the clip playing.
// volume scales all of the source's sounds, at once and later. A source with playOnAwake plays
// its clip whenever it becomes enabled and active; disabling or destroying it stops its sounds.
// A disabled or inactive source plays nothing; without an AudioSystem in the World nothing
// plays either, and neither is an error.
#pragma once

#include <memory>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"
#include "engine/scene/component.h"

namespace gw {

class AudioSource final : public Component {
 public:
  const std::shared_ptr<const AudioClip>& clip() const { return clip_; }
  void setClip(std::shared_ptr<const AudioClip> clip) { clip_ = std::move(clip); }
  float volume() const { return volume_; }
  void setVolume(float volume);  // 0..1
  bool playOnAwake() const { return playOnAwake_; }
  void setPlayOnAwake(bool play) { playOnAwake_ = play; }
  bool loop() const { return loop_; }
  void setLoop(bool loop) { loop_ = loop; }

  void play();
  void stop();             // stops the clip and every one-shot
  bool isPlaying() const;  // the clip (not the one-shots)
  void playOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale = 1);

 private:
  struct OneShot {
    AudioMixer::VoiceId voice;
    float volumeScale;
  };

  void onEnable() override;
  void onDisable() override;
  static AudioMixer* mixer();
  // A disabled or inactive source plays nothing.
  AudioMixer* mixerIfPlayable() const;

  std::shared_ptr<const AudioClip> clip_;
  float volume_ = 1;
  bool playOnAwake_ = true;
  bool loop_ = false;
  AudioMixer::VoiceId clipVoice_ = 0;
  std::vector<OneShot> oneShots_;
};

}  // namespace gw
