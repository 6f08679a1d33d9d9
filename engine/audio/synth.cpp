/*
 * Renders a tone definition into a finished clip, sample by sample. For each sample, synthesize
 * works out the swept frequency, takes a value from the oscillator or from low-passed noise, and
 * scales it by the envelope and the volume. Phase and filter state carry over from one sample to
 * the next, so samples must be made in order. Noise then gets a second pass that restores its
 * level.
 */
#include "engine/audio/synth.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/math/mathf.h"

namespace gw {
namespace {

constexpr float kTwoPi = 2 * kPi;
constexpr float kEndFadeSeconds = 0.004f;  // no click when the sound stops

// xorshift32: small, seedable, the same everywhere.
class NoiseSource {
 public:
  // Zero would stay zero through every shift and xor, so a seed of 0 is replaced by 1.
  explicit NoiseSource(std::uint32_t seed) : state_(seed ? seed : 1) {}
  float next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<float>(state_) / 2147483648.0f - 1.0f;
  }

 private:
  std::uint32_t state_;
};

// Expects a phase within one turn, 0 to 2 pi: the triangle climbs from -1 at 0 to 1 at pi and
// falls back.
float oscillator(Waveform waveform, float phase) {
  switch (waveform) {
    case Waveform::Square: return phase < kPi ? 1.0f : -1.0f;
    case Waveform::Triangle: return 1.0f - 2.0f * std::abs(phase / kPi - 1.0f);
    default: return std::sin(phase);
  }
}

float envelope(const ToneDefinition& tone, float t) {
  const float attack = std::max(tone.attack, 0.0f);
  const float rise = attack > 0 && t < attack ? t / attack : 1.0f;
  const float fall = std::exp(-std::max(tone.decay, 0.0f) * std::max(t - attack, 0.0f));
  // Falls to 0 at the end of the duration; 0.002 s before it the factor is 0.5.
  const float fadeOut = clamp01((tone.duration - t) / kEndFadeSeconds);
  return rise * fall * fadeOut;
}

}  // namespace

std::shared_ptr<const AudioClip> synthesize(std::string name, const ToneDefinition& tone) {
  const int rate = tone.sampleRate >= 1 ? tone.sampleRate : AudioClip::kDefaultSampleRate;
  const auto count = static_cast<std::size_t>(std::max(0.0f, tone.duration) * static_cast<float>(rate));
  // The 1 Hz floor keeps the ratio f1 / f0 positive and finite.
  const float f0 = std::max(tone.startFrequency, 1.0f), f1 = std::max(tone.endFrequency, 1.0f);
  std::vector<float> samples(count);
  NoiseSource noise(tone.noiseSeed);
  float phase = 0, filtered = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(rate);
    const float frequency = f0 * std::pow(f1 / f0, tone.duration > 0 ? t / tone.duration : 0.0f);
    float value;
    if (tone.waveform == Waveform::Noise) {
      // Share of the gap to the new noise value closed per sample: at a rate of 44100, about 0.08
      // for 600 Hz and 0.43 for 4000 Hz.
      const float smoothing = 1.0f - std::exp(-kTwoPi * frequency / static_cast<float>(rate));
      filtered += smoothing * (noise.next() - filtered);
      value = filtered;
    } else {
      value = oscillator(tone.waveform, phase);
      // The phase is summed step by step because the frequency changes during the sweep; the wrap
      // keeps it in the range oscillator expects.
      phase = std::fmod(phase + kTwoPi * frequency / static_cast<float>(rate), kTwoPi);
    }
    samples[i] = value * envelope(tone, t) * clamp01(tone.volume);
  }
  if (tone.waveform == Waveform::Noise) {
    // Filtering takes most of the noise's level away; bring its peak back to the volume asked for.
    float peak = 0;
    for (float s : samples) peak = std::max(peak, std::abs(s));
    if (peak > 0)
      for (float& s : samples) s *= clamp01(tone.volume) / peak;
  }
  return std::make_shared<const AudioClip>(std::move(name), rate, std::move(samples));
}

namespace tones {

ToneDefinition click() {
  return {.waveform = Waveform::Square,
          .startFrequency = 1800,
          .endFrequency = 1200,
          .duration = 0.03f,
          .attack = 0.001f,
          .decay = 120,
          .volume = 0.5f};
}

ToneDefinition thud() {
  return {.waveform = Waveform::Sine,
          .startFrequency = 110,
          .endFrequency = 45,
          .duration = 0.25f,
          .attack = 0.002f,
          .decay = 14,
          .volume = 0.9f};
}

ToneDefinition swish() {
  return {.waveform = Waveform::Noise,
          .startFrequency = 600,
          .endFrequency = 4000,
          .duration = 0.3f,
          .attack = 0.08f,
          .decay = 6,
          .volume = 0.6f};
}

}  // namespace tones

}  // namespace gw
