// AudioClip: a mono sound held as float samples in [-1, 1], shared by pointer
// (std::shared_ptr<const AudioClip>) between the sources that play it. Immutable once made.
#pragma once

#include <span>
#include <string>
#include <vector>

namespace gw {

class AudioClip {
 public:
  static constexpr int kDefaultSampleRate = 44100;

  // Samples beyond [-1, 1] are clamped; a sample rate below 1 Hz is taken as the default.
  AudioClip(std::string name, int sampleRate, std::vector<float> samples);

  const std::string& name() const { return name_; }
  int sampleRate() const { return sampleRate_; }
  std::span<const float> samples() const { return samples_; }
  float length() const { return static_cast<float>(samples_.size()) / static_cast<float>(sampleRate_); }

 private:
  std::string name_;
  int sampleRate_;
  std::vector<float> samples_;
};

}  // namespace gw
