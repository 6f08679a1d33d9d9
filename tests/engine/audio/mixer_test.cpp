// Mixing voices into a buffer, with no audio device.
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "engine/audio/audio_mixer.h"

namespace gw {
namespace {

// Samples are step, 2 x step, 3 x step and so on. None is zero, so the end of a clip shows up in
// the mix.
std::shared_ptr<const AudioClip> ramp(std::size_t length, float step, int rate = AudioMixer::kSampleRate) {
  std::vector<float> samples(length);
  for (std::size_t i = 0; i < length; ++i) samples[i] = step * static_cast<float>(i + 1);
  return std::make_shared<AudioClip>("ramp", rate, samples);
}

TEST(AudioMixerTest, VoicesAddUpTimesTheirVolumesAndEndWithTheirClips) {
  AudioMixer mixer;
  const auto a = ramp(4, 0.1f), b = ramp(2, 0.2f);
  mixer.play(a, 1);
  const auto voiceB = mixer.play(b, 0.5f);
  // Filled with 9 to show that mix() overwrites the buffer, including the part after the last clip
  // has ended.
  std::vector<float> out(6, 9.0f);
  mixer.mix(out);
  // At half volume b adds 0.2 x 0.5 = 0.1 and 0.4 x 0.5 = 0.2; from the third sample on only a is
  // left.
  const std::vector<float> expected = {0.1f + 0.1f, 0.2f + 0.2f, 0.3f, 0.4f, 0, 0};
  for (std::size_t i = 0; i < out.size(); ++i) EXPECT_NEAR(out[i], expected[i], 1e-6f) << i;
  EXPECT_FALSE(mixer.isPlaying(voiceB));
  EXPECT_EQ(mixer.voiceCount(), 0u);
}

TEST(AudioMixerTest, LoudSumIsClampedAndLoopingVoiceWrapsUntilStopped) {
  AudioMixer mixer;
  const auto loud = std::make_shared<AudioClip>("loud", AudioMixer::kSampleRate, std::vector<float>{0.9f, -0.9f});
  mixer.play(loud, 1);
  const auto loop = mixer.play(loud, 1, true);
  std::vector<float> out(6);
  mixer.mix(out);
  // Both voices sum to 1.8 and -1.8, which are cut to the limits. From the third sample the first
  // voice is over and the loop plays alone.
  EXPECT_EQ(out[0], 1.0f);
  EXPECT_EQ(out[1], -1.0f);
  EXPECT_NEAR(out[2], 0.9f, 1e-6f);
  EXPECT_NEAR(out[5], -0.9f, 1e-6f);
  EXPECT_TRUE(mixer.isPlaying(loop));
  mixer.stop(loop);
  mixer.mix(out);
  EXPECT_EQ(out, std::vector<float>(6, 0.0f));
}

// The master volume scales before the clamp, so a loud sum turned down is not clipped first.
TEST(AudioMixerTest, MasterVolumeScalesTheWholeMixAndIsClampedToZeroToOne) {
  AudioMixer mixer;
  const auto loud = std::make_shared<AudioClip>("loud", AudioMixer::kSampleRate, std::vector<float>{0.9f, 0.9f});
  mixer.play(loud, 1);
  mixer.play(loud, 1);
  mixer.setMasterVolume(0.25f);
  std::vector<float> out(2);
  mixer.mix(out);
  // (0.9 + 0.9) x 0.25 = 0.45; clamping first would give 0.25.
  EXPECT_NEAR(out[0], 0.45f, 1e-6f);
  // NaN fails both comparisons below, so it must not be stored as it is.
  for (const float asked : {-1.0f, 2.0f, std::numeric_limits<float>::quiet_NaN()}) {
    mixer.setMasterVolume(asked);
    EXPECT_GE(mixer.masterVolume(), 0.0f) << asked;
    EXPECT_LE(mixer.masterVolume(), 1.0f) << asked;
  }
}

TEST(AudioMixerTest, ClipAtHalfTheRateIsStretchedToTwiceTheSamples) {
  AudioMixer mixer;
  mixer.play(std::make_shared<AudioClip>("low", AudioMixer::kSampleRate / 2, std::vector<float>{0.2f, 0.4f}), 1);
  std::vector<float> out(5);
  mixer.mix(out);
  // Each output sample moves half a clip sample, with values between two neighbours interpolated.
  // The fourth lies halfway from 0.4 to the silence after the end, hence 0.2.
  const std::vector<float> expected = {0.2f, 0.3f, 0.4f, 0.2f, 0};
  for (std::size_t i = 0; i < out.size(); ++i) EXPECT_NEAR(out[i], expected[i], 1e-6f) << i;
}

TEST(AudioMixerTest, NullOrEmptyClipsAndStaleIdsAreNothing) {
  AudioMixer mixer;
  // Zero is the id of no voice, so a caller can keep it and needs no check before playing.
  EXPECT_EQ(mixer.play(nullptr, 1), 0u);
  EXPECT_EQ(mixer.play(std::make_shared<AudioClip>("empty", 44100, std::vector<float>{}), 1), 0u);
  mixer.stop(12345);
  mixer.setVolume(12345, 1);
  EXPECT_FALSE(mixer.isPlaying(12345));
}

}  // namespace
}  // namespace gw
