/*
 * Normalises the sample rate and the samples once, at construction.
 */
#include "engine/audio/audio_clip.h"

#include <algorithm>
#include <cmath>

namespace gw {

AudioClip::AudioClip(std::string name, int sampleRate, std::vector<float> samples)
    : name_(std::move(name)),
      sampleRate_(sampleRate >= 1 ? sampleRate : kDefaultSampleRate),
      samples_(std::move(samples)) {
  // Clamping alone would let NaN through and turn infinity into full volume, so non-finite samples
  // become silence.
  for (float& s : samples_) s = std::isfinite(s) ? std::clamp(s, -1.0f, 1.0f) : 0.0f;
}

}  // namespace gw
