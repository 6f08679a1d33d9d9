// AudioSystem: the World's sound, added to the World as a frame system. It owns the mixer that
// audio sources play into and, at the render step of every frame, either tops up the audio
// device's queue or, when silent (headless runs, tests, no device), moves the voices on by the
// frame's time, so sounds end on time either way. Never an error without a device.
#pragma once

#include <memory>
#include <vector>

#include "engine/audio/audio_mixer.h"
#include "engine/scene/world.h"

namespace gw {

namespace detail {
class SdlAudioOutput;
}

class AudioSystem final : public FrameSystem {
 public:
  // About this much sound is kept queued on the device: enough to ride over a slow frame.
  static constexpr float kQueuedSeconds = 0.08f;

  static std::unique_ptr<AudioSystem> createSilent();
  // Opens the default audio device; without one, logs one line and runs silent.
  static std::unique_ptr<AudioSystem> createWithDevice();
  ~AudioSystem() override;

  // The audio system of the current World, or null.
  static AudioSystem* current();

  AudioMixer& mixer() { return mixer_; }
  bool hasDevice() const { return output_ != nullptr; }

  void render() override;

 private:
  explicit AudioSystem(std::unique_ptr<detail::SdlAudioOutput> output);
  void feedDevice();
  void advanceSilently();

  std::unique_ptr<detail::SdlAudioOutput> output_;
  AudioMixer mixer_;
  std::vector<float> buffer_;
  double silentSamplesOwed_ = 0;
};

}  // namespace gw
