#include "engine/audio/detail/sdl_audio_output.h"

#include <SDL2/SDL.h>

#include <filesystem>
#include <system_error>

namespace gw::detail {
namespace {

// On a machine without a sound card ALSA prints a screen of its own errors before SDL gives up
// on it, drowning the one line the game logs. There is nothing for ALSA to find then, so SDL
// tries only the sound servers; an SDL_AUDIODRIVER the user set still wins.
void skipAlsaWithoutASoundCard() {
  std::error_code error;
  if (std::filesystem::exists("/dev/snd", error)) return;
  SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "pipewire,pulseaudio", SDL_HINT_DEFAULT);
}

}  // namespace

std::unique_ptr<SdlAudioOutput> SdlAudioOutput::open(int sampleRate, std::string& error) {
  skipAlsaWithoutASoundCard();
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = SDL_GetError();
    return nullptr;
  }
  SDL_AudioSpec wanted{};
  wanted.freq = sampleRate;
  wanted.format = AUDIO_F32SYS;
  wanted.channels = 1;
  wanted.samples = 512;
  // No allowed changes: SDL converts to whatever the hardware takes.
  const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
  if (device == 0) {
    error = SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  SDL_PauseAudioDevice(device, 0);
  return std::unique_ptr<SdlAudioOutput>(new SdlAudioOutput(device));
}

SdlAudioOutput::~SdlAudioOutput() {
  SDL_CloseAudioDevice(device_);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::size_t SdlAudioOutput::queuedSamples() const { return SDL_GetQueuedAudioSize(device_) / sizeof(float); }

void SdlAudioOutput::queue(std::span<const float> samples) {
  SDL_QueueAudio(device_, samples.data(), static_cast<Uint32>(samples.size_bytes()));
}

}  // namespace gw::detail
