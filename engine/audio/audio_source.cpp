/*
 * Turns a component's play, stop and volume calls into voices of the current World's mixer and
 * remembers the ids it gets back. The mixer is looked up at each call, not stored; without one,
 * only a new volume is kept. Enabling may start the clip, and disabling goes through stop(), which
 * forgets the ids.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>

#include "engine/audio/audio_system.h"

namespace gw {

AudioMixer* AudioSource::mixer() {
  AudioSystem* system = AudioSystem::current();
  return system ? &system->mixer() : nullptr;
}

AudioMixer* AudioSource::mixerIfPlayable() const { return isActiveAndEnabled() ? mixer() : nullptr; }

void AudioSource::setVolume(float volume) {
  volume_ = std::clamp(volume, 0.0f, 1.0f);
  AudioMixer* m = mixer();
  if (!m) return;
  m->setVolume(clipVoice_, volume_);
  for (const OneShot& shot : oneShots_) m->setVolume(shot.voice, volume_ * shot.volumeScale);
}

void AudioSource::play() {
  AudioMixer* m = mixerIfPlayable();
  if (!m) return;
  m->stop(clipVoice_);
  clipVoice_ = m->play(clip_, volume_, loop_);
}

void AudioSource::stop() {
  // Not mixerIfPlayable(): voices must be stoppable whether or not the source is enabled.
  AudioMixer* m = mixer();
  if (!m) return;
  m->stop(clipVoice_);
  for (const OneShot& shot : oneShots_) m->stop(shot.voice);
  clipVoice_ = 0;
  oneShots_.clear();
}

bool AudioSource::isPlaying() const {
  const AudioMixer* m = mixer();
  return m && clipVoice_ && m->isPlaying(clipVoice_);
}

void AudioSource::playOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale) {
  AudioMixer* m = mixerIfPlayable();
  if (!m) return;
  // Finished one-shots are dropped here, so the list does not grow with every shot ever played.
  std::erase_if(oneShots_, [m](const OneShot& shot) { return !m->isPlaying(shot.voice); });
  volumeScale = std::clamp(volumeScale, 0.0f, 1.0f);
  // The voice starts at the product, but the scale is stored alone, so setVolume() can work out
  // the product again. A null or empty clip gives 0 and is not recorded.
  if (const AudioMixer::VoiceId voice = m->play(std::move(clip), volume_ * volumeScale))
    oneShots_.push_back({voice, volumeScale});
}

void AudioSource::onEnable() {
  if (playOnAwake_ && clip_) play();
}

void AudioSource::onDisable() { stop(); }

}  // namespace gw
