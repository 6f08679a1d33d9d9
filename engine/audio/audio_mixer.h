// AudioMixer: the voices playing now, summed into mono float samples at kSampleRate. Pure
// computation on the main thread, so it works (and is tested) without an audio device; the
// AudioSystem feeds its output to the device. A voice ends by itself when its clip runs out
// (unless it loops); ids are never reused, so a stale id is simply not playing.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace gw {

class AudioMixer {
 public:
  static constexpr int kSampleRate = 44100;
  using VoiceId = std::uint64_t;  // 0 is never a voice

  // 0 for a null or empty clip.
  VoiceId play(std::shared_ptr<const AudioClip> clip, float volume, bool loop = false);
  void stop(VoiceId voice);
  void setVolume(VoiceId voice, float volume);
  bool isPlaying(VoiceId voice) const;
  std::size_t voiceCount() const { return voices_.size(); }
  // Scales the whole mix (the player's sound volume), 0..1; voices keep their own volumes.
  float masterVolume() const { return masterVolume_; }
  void setMasterVolume(float volume);

  // Writes the next out.size() samples: the sum of every voice times its volume, times the
  // master volume, clamped to [-1, 1]; silence when nothing plays. Clips at other sample rates
  // are resampled linearly.
  void mix(std::span<float> out);

 private:
  struct Voice {
    VoiceId id;
    std::shared_ptr<const AudioClip> clip;
    float volume;
    bool loop;
    double position = 0;  // in the clip's samples
  };
  static bool addVoice(Voice& voice, std::span<float> out);  // false once the voice has ended
  Voice* find(VoiceId voice);

  std::vector<Voice> voices_;
  VoiceId nextId_ = 1;
  float masterVolume_ = 1;
};

}  // namespace gw
