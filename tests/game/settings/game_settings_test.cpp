// The player's settings: stored values and their ranges, the look axes they scale, and what the
// settings system applies to the mixer and the canvases every frame.
#include <gtest/gtest.h>

#include "engine/audio/audio_system.h"
#include "engine/platform/log.h"
#include "engine/platform/preferences.h"
#include "engine/render/render_system.h"
#include "engine/ui/canvas.h"
#include "engine/ui/widget_factory.h"
#include "game/settings/game_settings.h"
#include "game/settings/settings_system.h"
#include "tests/game/support/prefs_folder.h"
#include "tests/support/test_world.h"

namespace gw::test {
namespace {

struct StoredCase {
  const char* what;
  int stored;
  int read;
};

// A hand-edited file can hold anything: it reads clamped to the range, and a step from there
// stays inside it.
TEST(GameSettings, StoredPercentsReadClampedAndStepWithinTheirRange) {
  PrefsFolder prefs("settings_range");
  const PercentSetting& look = GameSettings::kLookSensitivity;
  EXPECT_EQ(GameSettings::percent(look), look.defaultValue) << "nothing stored";
  for (const StoredCase c : {StoredCase{"below", -40, look.minimum}, StoredCase{"above", 9000, look.maximum},
                             StoredCase{"inside", 150, 150}}) {
    Preferences::setInt(look.key, c.stored);
    EXPECT_EQ(GameSettings::percent(look), c.read) << c.what;
  }
  Preferences::setInt(look.key, look.maximum);
  GameSettings::stepPercent(look, 1);
  EXPECT_EQ(Preferences::getInt(look.key), look.maximum);
  GameSettings::stepPercent(look, -3);
  EXPECT_EQ(Preferences::getInt(look.key), look.maximum - 3 * look.step);
  GameSettings::stepPercent(GameSettings::kSoundVolume, -100);
  EXPECT_EQ(GameSettings::percent(GameSettings::kSoundVolume), 0);
}

TEST(GameSettings, LookInputScalesBothAxesAndInvertFlipsOnlyThePitch) {
  PrefsFolder prefs("settings_look");
  EXPECT_EQ(GameSettings::lookInput({2, -3}), (Vec2{2, -3})) << "the defaults change nothing";
  Preferences::setInt(GameSettings::kLookSensitivity.key, 150);
  GameSettings::setInvertLook(true);
  EXPECT_EQ(GameSettings::lookInput({2, -3}), (Vec2{-3, -4.5f}));
  GameSettings::setInvertLook(false);
  EXPECT_EQ(GameSettings::lookInput({2, -3}), (Vec2{3, -4.5f}));
}

// Canvases made after a change, in a later scene, get the scale as well as those already there.
TEST(SettingsSystem, AppliesTheVolumeToTheMixerAndTheScaleToEveryRootCanvas) {
  PrefsFolder prefs("settings_apply");
  TestWorld t;
  t.world().addSystem(AudioSystem::createSilent());
  t.world().addSystem(std::make_unique<SettingsSystem>());
  Canvas& before = createCanvas("Before");
  GameObject& nested = createWidget("Nested", &before.transform());
  Canvas* inner = nested.addComponent<Canvas>();
  GameSettings::stepPercent(GameSettings::kSoundVolume, -3);
  GameSettings::stepPercent(GameSettings::kUiScale, 1);
  t.step();
  EXPECT_FLOAT_EQ(AudioSystem::current()->mixer().masterVolume(), 0.7f);
  const Vec2 scaled = Canvas::kDefaultReferenceResolution * (100.0f / 110.0f);
  EXPECT_EQ(before.referenceResolution(), scaled);
  EXPECT_EQ(inner->referenceResolution(), Canvas::kDefaultReferenceResolution) << "only roots scale their tree";
  Canvas& after = createCanvas("After");
  t.step();
  EXPECT_EQ(after.referenceResolution(), scaled);
}

TEST(SettingsSystem, DescribesTheStoredSettingsInOneLine) {
  PrefsFolder prefs("settings_describe");
  EXPECT_EQ(SettingsSystem::describe(), "look sensitivity 100%, normal look, sound volume 100%, interface scale 100%");
  GameSettings::setInvertLook(true);
  GameSettings::stepPercent(GameSettings::kLookSensitivity, 1);
  EXPECT_EQ(SettingsSystem::describe(),
            "look sensitivity 125%, inverted look, sound volume 100%, interface scale 100%");
}

struct GraphicsCase {
  const char* stored;  // "" for nothing stored
  RenderQuality drawn;
  const char* logged;
};

// These tests draw with SDL's offscreen driver on Mesa's llvmpipe, a software renderer: left to
// itself the game keeps to Low there, and only a choice the player stored says otherwise.
TEST(SettingsSystem, PicksLowForASoftwareRendererUnlessThePlayerChoseAndSaysWhich) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  for (const GraphicsCase c : {GraphicsCase{"", RenderQuality::Low, "Graphics: Low, chosen for the software renderer"},
                               GraphicsCase{"Ultra", RenderQuality::Low, "Graphics: Low, chosen for the software"},
                               GraphicsCase{"Low", RenderQuality::Low, "Graphics: Low, as chosen in Settings"},
                               GraphicsCase{"High", RenderQuality::High, "Graphics: High, as chosen in Settings"}}) {
    PrefsFolder prefs("settings_graphics");
    if (*c.stored) Preferences::setString(GameSettings::kGraphicsKey, c.stored);
    TestWorld t;
    std::string error;
    auto render = RenderSystem::createWindowed({"settings test", 64, 48, false}, error);
    ASSERT_TRUE(render) << error;
    ASSERT_TRUE(render->isSoftwareRenderer()) << render->rendererName();
    RenderSystem& drawing = *render;
    t.world().addSystem(std::move(render));
    t.world().addSystem(std::make_unique<SettingsSystem>());
    LogCapture log;
    t.step();
    t.step();
    EXPECT_EQ(drawing.quality(), c.drawn) << "stored '" << c.stored << "'";
    EXPECT_TRUE(log.contains(c.logged)) << "stored '" << c.stored << "'";
    EXPECT_EQ(log.count(LogLevel::Info), 1u) << "said once, not every frame";
    GameSettings::setGraphics(RenderQuality::High);
    t.step();
    EXPECT_EQ(drawing.quality(), RenderQuality::High) << "a change shows at once";
    EXPECT_TRUE(log.contains("Graphics: High, as chosen in Settings"));
  }
}

}  // namespace
}  // namespace gw::test
