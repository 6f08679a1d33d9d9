// Engine-internal: the default SDL audio device, fed by queueing mono float samples from the
// main thread (no audio callback, so no locks). Closing it stops the sound at once.
#pragma once

#include <SDL2/SDL_audio.h>

#include <cstddef>
#include <memory>
#include <span>
#include <string>

namespace gw::detail {

class SdlAudioOutput {
 public:
  // Null when SDL has no audio device to give; `error` then says why.
  static std::unique_ptr<SdlAudioOutput> open(int sampleRate, std::string& error);
  ~SdlAudioOutput();
  SdlAudioOutput(const SdlAudioOutput&) = delete;
  SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;

  std::size_t queuedSamples() const;
  void queue(std::span<const float> samples);

 private:
  explicit SdlAudioOutput(SDL_AudioDeviceID device) : device_(device) {}
  SDL_AudioDeviceID device_;
};

}  // namespace gw::detail
