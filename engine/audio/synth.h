// A small synthesiser for the game's sound effects: one swept tone or filtered noise under an
// attack-then-decay envelope, rendered into an AudioClip. The same definition always gives the
// same samples (the noise has its own seed).
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/audio/audio_clip.h"

namespace gw {

enum class Waveform { Sine, Square, Triangle, Noise };

struct ToneDefinition {
  Waveform waveform = Waveform::Sine;
  // Swept exponentially from start to end over the duration. For noise: the cut-off of the
  // low-pass filter it goes through.
  float startFrequency = 440;
  float endFrequency = 440;
  float duration = 0.2f;  // seconds
  float attack = 0.005f;  // seconds from silence to full level
  float decay = 8;        // after the attack the level falls as exp(-decay x seconds)
  float volume = 0.8f;    // peak level, 0..1
  std::uint32_t noiseSeed = 1;
  int sampleRate = AudioClip::kDefaultSampleRate;
};

std::shared_ptr<const AudioClip> synthesize(std::string name, const ToneDefinition& tone);

// Starting points for content: a short tick, a low knock, an airy rush.
namespace tones {
ToneDefinition click();
ToneDefinition thud();
ToneDefinition swish();
}  // namespace tones

}  // namespace gw
