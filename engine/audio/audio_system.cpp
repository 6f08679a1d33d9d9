/*
 * Moves the mixer on at each render() and hands the samples to the device if there is one. With a
 * device, the amount is what its queue lacks; without, it follows the unscaled frame time and the
 * mixed samples go unused. Whether output_ is null picks the path, and both reuse buffer_.
 */
#include "engine/audio/audio_system.h"

#include <cmath>
#include <string>

#include "engine/audio/detail/sdl_audio_output.h"
#include "engine/platform/log.h"
#include "engine/scene/time.h"

namespace gw {

AudioSystem::AudioSystem(std::unique_ptr<detail::SdlAudioOutput> output) : output_(std::move(output)) {}

// Defined here because the header only forward-declares SdlAudioOutput, and unique_ptr needs the
// full type to delete it.
AudioSystem::~AudioSystem() = default;

std::unique_ptr<AudioSystem> AudioSystem::createSilent() {
  return std::unique_ptr<AudioSystem>(new AudioSystem(nullptr));
}

std::unique_ptr<AudioSystem> AudioSystem::createWithDevice() {
  std::string error;
  auto output = detail::SdlAudioOutput::open(AudioMixer::kSampleRate, error);
  if (!output) logInfo("No audio device (" + error + "); the game runs silent");
  return std::unique_ptr<AudioSystem>(new AudioSystem(std::move(output)));
}

AudioSystem* AudioSystem::current() {
  World* world = World::tryCurrent();
  return world ? world->findSystem<AudioSystem>() : nullptr;
}

void AudioSystem::render() {
  if (output_)
    feedDevice();
  else
    advanceSilently();
}

void AudioSystem::feedDevice() {
  // 0.08 s at 44100 Hz is 3528 samples; with 3000 still queued, 528 are mixed.
  const auto wanted = static_cast<std::size_t>(kQueuedSeconds * AudioMixer::kSampleRate);
  const std::size_t queued = output_->queuedSamples();
  if (queued >= wanted) return;
  buffer_.resize(wanted - queued);
  mixer_.mix(buffer_);
  output_->queue(buffer_);
}

void AudioSystem::advanceSilently() {
  silentSamplesOwed_ += static_cast<double>(Time::unscaledDeltaTime()) * AudioMixer::kSampleRate;
  const double whole = std::floor(silentSamplesOwed_);
  // The fraction carries over, or short frames would slow the sound down: a 1 ms frame owes 44.1
  // samples, mixes 44 and keeps 0.1.
  silentSamplesOwed_ -= whole;
  buffer_.resize(static_cast<std::size_t>(whole));
  mixer_.mix(buffer_);
}

}  // namespace gw
