/*
 * Drives buttons, toggles and sliders with simulated mouse gestures and checks their state, their
 * tint and the exact notifications they send. The toggle and slider fixtures record callbacks in a
 * list, so a missing, repeated or misplaced call fails the test. Each gesture steps a frame, while
 * values set from code are checked at once. Setters that skip notification must still update the
 * visuals.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "tests/engine/ui/ui_fixture.h"

namespace gw::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The point (50, 50) lies in both panels, and the front one was created later. A disabled button
// still takes the press, so the second click counts for neither button.
TEST_F(UiFixture, AButtonClicksOnlyWhileInteractableAndBlocksWhatIsBehind) {
  GameObject& behind = panel("behind", {0, 0, 200, 200});
  Button& behindButton = *behind.addComponent<Button>();
  GameObject& front = panel("front", {0, 0, 100, 100});
  Button& button = *front.addComponent<Button>();
  int clicks = 0, behindClicks = 0;
  button.onClick().addListener([&] { ++clicks; });
  behindButton.onClick().addListener([&] { ++behindClicks; });

  click({50, 50});
  button.setInteractable(false);
  click({50, 50});
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(behindClicks, 0);
  EXPECT_EQ(front.getComponent<Image>()->tint(), button.colors().disabled);
}

TEST_F(UiFixture, APressedButtonIsTintedUntilReleased) {
  GameObject& go = panel("button", {0, 0, 100, 100});
  Button& button = *go.addComponent<Button>();
  Image& image = *go.getComponent<Image>();
  press({50, 50});
  EXPECT_EQ(image.tint(), button.colors().pressed);
  // The drawn colour is the image's own colour times the tint, so tinting leaves the image's own
  // colour alone.
  EXPECT_EQ(image.drawColor(), Color::white() * button.colors().pressed);
  release({50, 50});
  EXPECT_EQ(image.tint(), button.colors().normal);
}

struct ToggleFixture : UiFixture {
  // Shared by every toggle the fixture makes, in the order the calls arrive; entries don't say
  // which toggle sent them.
  std::vector<bool> changes;
  Toggle& makeToggle(const char* name, float x) {
    GameObject& go = panel(name, {x, 0, 100, 100});
    Toggle& toggle = *go.addComponent<Toggle>();
    toggle.onValueChanged().addListener([this](bool on) { changes.push_back(on); });
    return toggle;
  }
};

// The click lands outside the mark, which covers only 10..30. Of the five changes asked for after
// it is created, only the click and the last setIsOn are heard: the two silent ones and the one
// that repeats the current value add nothing.
TEST_F(ToggleFixture, ClicksFlipAndNotifyButSettingWithoutNotifyIsSilent) {
  Toggle& toggle = makeToggle("loop", 0);
  Image& mark = *panel("mark", {10, 10, 20, 20}, &toggle.gameObject()).getComponent<Image>();
  toggle.setGraphic(&mark);
  EXPECT_EQ(mark.tint().a, 0);

  click({50, 50});
  EXPECT_TRUE(toggle.isOn());
  EXPECT_EQ(mark.tint().a, 1);
  toggle.setIsOnWithoutNotify(false);
  toggle.setIsOnWithoutNotify(true);
  toggle.setIsOn(true);  // no change, no call
  toggle.setIsOn(false);
  EXPECT_THAT(changes, ElementsAre(true, false));
  EXPECT_EQ(mark.tint().a, 0);
}

TEST_F(ToggleFixture, AGroupKeepsOneToggleOn) {
  ToggleGroup& group = *panel("languages", {0, 0, 1, 1}).addComponent<ToggleGroup>();
  Toggle& english = makeToggle("English", 0);
  Toggle& russian = makeToggle("Russian", 200);
  english.setGroup(&group);
  russian.setGroup(&group);
  // Switched on silently, so the list holds only what the click causes.
  english.setIsOnWithoutNotify(true);

  click({250, 50});
  EXPECT_TRUE(russian.isOn());
  EXPECT_FALSE(english.isOn());
  EXPECT_THAT(changes, ElementsAre(false, true));  // the one switched off hears it first

  changes.clear();
  click({250, 50});  // the one that is on stays on
  EXPECT_TRUE(russian.isOn());
  EXPECT_THAT(changes, IsEmpty());
  EXPECT_EQ(group.activeToggle(), &russian);
}

struct WholeNumberCase {
  float given, expected;
};

class SliderSnapping : public ::testing::TestWithParam<WholeNumberCase> {};

// The maximum is set first because a value is clamped to the range in force. Halves go to the even
// neighbour, so 3.5 and 4.5 both give 4; -2 and 12 end at the limits 0 and 10.
TEST_P(SliderSnapping, WholeNumbersRoundHalvesToEvenInsideTheRange) {
  TestWorld t;
  Slider& slider = *t.spawn("power").addComponent<Slider>();
  slider.setMaxValue(10);
  slider.setWholeNumbers(true);
  slider.setValue(GetParam().given);
  EXPECT_EQ(slider.value(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Values, SliderSnapping,
                         ::testing::Values(WholeNumberCase{3.4f, 3}, WholeNumberCase{3.5f, 4}, WholeNumberCase{4.5f, 4},
                                           WholeNumberCase{9.7f, 10}, WholeNumberCase{-2, 0}, WholeNumberCase{12, 10}));

// Members are initialised in declaration order, so the track must come before the slider, fill and
// handle that are built on it.
struct SliderFixture : UiFixture {
  // A 400-wide track at x 100..500 with a stretched fill area and a handle area inside it.
  GameObject& track = panel("distance", {100, 0, 400, 40});
  Slider& slider = *track.addComponent<Slider>();
  RectTransform& fill = *createWidget("fill", &track.transform(), RectLayout::stretch()).getComponent<RectTransform>();
  RectTransform& handle =
      *createWidget("handle", &track.transform(), {.sizeDelta = {20, 40}}).getComponent<RectTransform>();
  std::vector<float> changes;
  void SetUp() override {
    slider.setMaxValue(100);
    slider.setFillRect(&fill);
    slider.setHandleRect(&handle);
    // Added last, so nothing done during setup is recorded.
    slider.onValueChanged().addListener([this](float v) { changes.push_back(v); });
  }
};

// At x 200 the share is (200 - 100) / 400 = 0.25, at 400 it is 0.75, and at 900 it is held at 1.
// Releasing there changes nothing, so there are three calls. The 20-wide handle is centred on the
// value: 500 - 10 = 490 at the end, 300 - 10 = 290 at half.
TEST_F(SliderFixture, PressingAndDraggingFollowTheTrack) {
  press({200, 20});  // a quarter of the way
  EXPECT_FLOAT_EQ(slider.value(), 25);
  move({400, 20});
  move({900, 20});  // past the end
  release({900, 20});
  EXPECT_THAT(changes, ElementsAre(25, 75, 100));
  expectNear(fill.screenBounds(), {100, 0, 400, 40});
  expectNear(handle.screenBounds(), {490, 0, 20, 40});

  slider.setValueWithoutNotify(50);
  expectNear(fill.screenBounds(), {100, 0, 200, 40});
  expectNear(handle.screenBounds(), {290, 0, 20, 40});
  EXPECT_EQ(changes.size(), 3u);
}

// The share is measured from the right edge: (500 - 200) / 400 = 0.75, and the fill covers x
// 200..500.
TEST_F(SliderFixture, AReversedSliderRunsFromTheOtherEnd) {
  slider.setDirection(SliderDirection::RightToLeft);
  press({200, 20});
  EXPECT_FLOAT_EQ(slider.value(), 75);
  expectNear(fill.screenBounds(), {200, 0, 300, 40});
}

TEST_F(SliderFixture, NarrowingTheRangeMovesTheValueAndNotifies) {
  slider.setValue(80);
  slider.setMaxValue(60);
  EXPECT_EQ(slider.value(), 60);
  // The second entry comes from setMaxValue, which pulls 80 down to 60 and reports it like any
  // other change.
  EXPECT_THAT(changes, ElementsAre(80, 60));
  EXPECT_FLOAT_EQ(slider.normalizedValue(), 1);
}

}  // namespace
}  // namespace gw::test
