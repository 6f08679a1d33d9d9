/*
 * Keeps a list of playing voices, each a clip with a fractional read position, and renders them
 * block by block. mix() zeroes the block, lets addVoice() add each voice and drops those that
 * report their end; master volume and clamping come last, on the sum. The other calls look voices
 * up by id, so an ended id, or 0, has no effect.
 */
#include "engine/audio/audio_mixer.h"

#include <algorithm>
#include <cmath>

namespace gw {
namespace {

// std::clamp would let NaN through, and one NaN would spoil the whole sum. Infinity also becomes
// 0, not 1.
float clampVolume(float volume) { return std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f; }

}  // namespace

AudioMixer::VoiceId AudioMixer::play(std::shared_ptr<const AudioClip> clip, float volume, bool loop) {
  if (!clip || clip->samples().empty()) return 0;
  const VoiceId id = nextId_++;
  voices_.push_back({id, std::move(clip), clampVolume(volume), loop});
  return id;
}

void AudioMixer::stop(VoiceId voice) {
  std::erase_if(voices_, [voice](const Voice& v) { return v.id == voice; });
}

void AudioMixer::setVolume(VoiceId voice, float volume) {
  if (Voice* v = find(voice)) v->volume = clampVolume(volume);
}

void AudioMixer::setMasterVolume(float volume) { masterVolume_ = clampVolume(volume); }

bool AudioMixer::isPlaying(VoiceId voice) const {
  return std::any_of(voices_.begin(), voices_.end(), [voice](const Voice& v) { return v.id == voice; });
}

AudioMixer::Voice* AudioMixer::find(VoiceId voice) {
  const auto found = std::find_if(voices_.begin(), voices_.end(), [voice](const Voice& v) { return v.id == voice; });
  return found == voices_.end() ? nullptr : &*found;
}

void AudioMixer::mix(std::span<float> out) {
  std::fill(out.begin(), out.end(), 0.0f);
  std::erase_if(voices_, [out](Voice& v) { return !addVoice(v, out); });
  for (float& s : out) s = std::clamp(s * masterVolume_, -1.0f, 1.0f);
}

bool AudioMixer::addVoice(Voice& voice, std::span<float> out) {
  const std::span<const float> samples = voice.clip->samples();
  // Clip samples per output sample: a 22050 Hz clip gives 0.5, so every second output falls
  // halfway between two clip samples.
  const double step = static_cast<double>(voice.clip->sampleRate()) / kSampleRate;
  const auto size = static_cast<double>(samples.size());
  for (float& o : out) {
    if (voice.position >= size) {
      if (!voice.loop) return false;
      // fmod keeps the overshoot, so the loop stays in time: position 100.5 in a clip of 100
      // resumes at 0.5, not 0.
      voice.position = std::fmod(voice.position, size);
    }
    const auto index = static_cast<std::size_t>(voice.position);
    // Past the last sample a loop blends into its first one, anything else into silence.
    const float next = index + 1 < samples.size() ? samples[index + 1] : (voice.loop ? samples[0] : 0.0f);
    const auto t = static_cast<float>(voice.position - static_cast<double>(index));
    o += (samples[index] + (next - samples[index]) * t) * voice.volume;
    voice.position += step;
  }
  // Also catches a clip that ran out exactly with this block, so isPlaying() turns false now and
  // not one mix later.
  return voice.loop || voice.position < size;
}

}  // namespace gw
