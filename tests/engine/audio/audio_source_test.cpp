// Audio sources in a World with a silent audio system: what they put into the mixer.
#include "engine/audio/audio_source.h"

#include <gtest/gtest.h>

#include "engine/audio/audio_system.h"
#include "engine/audio/synth.h"
#include "tests/support/test_world.h"

namespace gw::test {
namespace {

// Every test gets its own world and audio system. Sound moves on in two ways: a test pulls samples
// itself with mix(), or it steps the world and lets game time pass.
class AudioSourceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    t_.world().addSystem(AudioSystem::createSilent());
    // Read only after the system was added, since there is no current system to find before that.
    audio_ = AudioSystem::current();
    source_ = t_.spawn("Hammer").addComponent<AudioSource>();
    // Tests start their sounds themselves, so a source that plays on its own would add a voice
    // they don't expect.
    source_->setPlayOnAwake(false);
  }
  std::vector<float> mix(std::size_t samples) {
    std::vector<float> out(samples);
    audio_->mixer().mix(out);
    return out;
  }

  TestWorld t_;
  AudioSystem* audio_ = nullptr;
  AudioSource* source_ = nullptr;
};

TEST_F(AudioSourceTest, TwoOneShotsMixIntoOneBufferAtTheSourceVolume) {
  const auto hit = synthesize("s_hit", tones::thud());
  const auto miss = synthesize("s_miss", tones::swish());
  source_->setVolume(0.5f);
  source_->playOneShot(hit);
  source_->playOneShot(miss, 0.5f);
  // 2000 samples must not exceed either clip, because the loop indexes both directly.
  const std::vector<float> out = mix(2000);
  // The source volume multiplies the shot's own: 0.5 x 1 for the hit, 0.5 x 0.5 = 0.25 for the
  // miss.
  for (std::size_t i = 0; i < out.size(); ++i)
    ASSERT_NEAR(out[i], 0.5f * hit->samples()[i] + 0.25f * miss->samples()[i], 1e-5f) << i;
  EXPECT_FALSE(audio_->hasDevice());
}

TEST_F(AudioSourceTest, VolumeChangeReachesSoundsAlreadyPlaying) {
  source_->setClip(synthesize("hum", {.duration = 1}));
  source_->play();
  // Set after play() on purpose: the running voice must follow. It falls silent but isn't ended.
  source_->setVolume(0);
  EXPECT_EQ(mix(100), std::vector<float>(100, 0.0f));
  EXPECT_TRUE(source_->isPlaying());
}

TEST_F(AudioSourceTest, SoundsEndOnTimeInASilentRun) {
  source_->setClip(synthesize("click", tones::click()));  // 0.03 s
  source_->play();
  EXPECT_TRUE(source_->isPlaying());
  t_.step();  // 0.02 s
  EXPECT_TRUE(source_->isPlaying());
  // The second step brings the time to 0.04 s, past the clip's 0.03 s, though nobody asked for
  // samples.
  t_.step();
  EXPECT_FALSE(source_->isPlaying());
}

TEST_F(AudioSourceTest, PlayOnAwakePlaysWhenEnabledAndDisablingStopsEverything) {
  GameObject& speaker = t_.spawn("Speaker");
  speaker.setActive(false);
  auto* source = speaker.addComponent<AudioSource>();
  source->setClip(synthesize("hum", {.duration = 1}));
  source->playOneShot(synthesize("click", tones::click()));  // inactive: nothing plays
  EXPECT_EQ(audio_->mixer().voiceCount(), 0u);
  // Activation starts the clip by itself. The one-shot refused above is not made up for, so the
  // next one brings the count to two.
  speaker.setActive(true);
  EXPECT_TRUE(source->isPlaying());
  source->playOneShot(synthesize("click", tones::click()));
  EXPECT_EQ(audio_->mixer().voiceCount(), 2u);
  source->setEnabled(false);
  EXPECT_EQ(audio_->mixer().voiceCount(), 0u);
}

// No audio system is added to this world, so every call on the source has to cope without a mixer.
TEST(AudioWithoutSystemTest, SourcesAreSilentAndNeverFail) {
  TestWorld t;
  auto* source = t.spawn("Mute").addComponent<AudioSource>();
  source->setClip(synthesize("click", tones::click()));
  source->play();
  source->playOneShot(source->clip());
  EXPECT_FALSE(source->isPlaying());
  t.step();
}

TEST(SynthTest, SameDefinitionGivesTheSameSamplesWithinTheVolume) {
  for (const ToneDefinition& tone : {tones::click(), tones::thud(), tones::swish()}) {
    const auto a = synthesize("a", tone), b = synthesize("b", tone);
    ASSERT_EQ(a->samples().size(), static_cast<std::size_t>(tone.duration * tone.sampleRate));
    // Comparing only up to the end of a relies on both having one length, which the same tone
    // ensures.
    EXPECT_TRUE(std::equal(a->samples().begin(), a->samples().end(), b->samples().begin()));
    float peak = 0;
    for (float s : a->samples()) peak = std::max(peak, std::abs(s));
    EXPECT_LE(peak, tone.volume + 1e-6f);
    // The lower bound keeps a silent clip from passing.
    EXPECT_GT(peak, tone.volume * 0.3f);
    EXPECT_NEAR(a->samples().back(), 0, 0.01f);  // faded out, no click at the end
  }
}

TEST(SynthTest, SweepRaisesThePitchFromStartToEnd) {
  // Zero crossings per 10 ms at both ends of a 200 -> 800 Hz sine.
  const auto clip =
      synthesize("sweep", {.startFrequency = 200, .endFrequency = 800, .duration = 1, .attack = 0, .decay = 0});
  const auto crossings = [&](std::size_t from) {
    // 441 samples are 10 ms at 44100 Hz. A sine crosses zero twice per cycle, so 200 Hz gives 4
    // crossings and 800 Hz gives 16.
    int n = 0;
    for (std::size_t i = from; i < from + 441; ++i) n += (clip->samples()[i] < 0) != (clip->samples()[i + 1] < 0);
    return n;
  };
  EXPECT_NEAR(crossings(0), 4, 1);
  // Starts 1000 samples before the end, so reading 441 and one more stays inside the clip.
  EXPECT_NEAR(crossings(44100 - 1000), 16, 1);
}

}  // namespace
}  // namespace gw::test
