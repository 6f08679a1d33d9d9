// The raw devices as a frame reads them: key axes, mouse motion, the mouse pointer, fingers and
// typed text.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "engine/input/raw_input_state.h"

namespace gw {
namespace {

using ::testing::ElementsAre;

// Feeds device events straight into a RawInputState, with no world or bindings, and checks what a
// frame shows of them. Events gather between calls of advanceFrame, and that call turns them into
// the state the getters report, so tests send events, advance, then read. Held buttons, fingers
// and the mouse position carry over to later frames, while motion, pointer events and typed text
// last for one frame. placeMouse differs: its position can be read before the next advance.
struct KeyAxisCase {
  std::vector<KeyCode> held;
  float horizontal, vertical;
};

class KeyAxes : public ::testing::TestWithParam<KeyAxisCase> {};

TEST_P(KeyAxes, FollowWasdAndArrows) {
  RawInputState raw;
  // Order does not matter, as all the keys go down before the single advance.
  for (KeyCode key : GetParam().held) raw.pressKey(key);
  raw.advanceFrame();
  EXPECT_EQ(raw.axis("Horizontal"), GetParam().horizontal);
  EXPECT_EQ(raw.axis("Vertical"), GetParam().vertical);
}

using enum KeyCode;
// Two keys for the same direction still give 1, not 2 (UpArrow with W). Opposite keys cancel even
// when one is a letter and the other an arrow (A with RightArrow gives 0).
INSTANTIATE_TEST_SUITE_P(Cases, KeyAxes,
                         ::testing::Values(KeyAxisCase{{}, 0, 0}, KeyAxisCase{{D}, 1, 0},
                                           KeyAxisCase{{LeftArrow}, -1, 0}, KeyAxisCase{{W, RightArrow}, 1, 1},
                                           KeyAxisCase{{S}, 0, -1}, KeyAxisCase{{UpArrow, W}, 0, 1},
                                           KeyAxisCase{{A, D}, 0, 0}, KeyAxisCase{{A, RightArrow}, 0, 0},
                                           KeyAxisCase{{DownArrow, W}, 0, 0}));

TEST(RawInput, UnknownAxisReadsZero) {
  RawInputState raw;
  // With D held "Horizontal" would read 1, so a lookup that ignored case would show up here as a
  // nonzero value.
  raw.pressKey(KeyCode::D);
  raw.advanceFrame();
  EXPECT_EQ(raw.axis("horizontal"), 0.0f) << "axis names are exact";
  EXPECT_EQ(raw.axis("Jump"), 0.0f);
}

TEST(RawInput, MouseAxesAreThisFramesMotion) {
  RawInputState raw;
  raw.moveMouseTo({100, 100});
  // Takes in the first position, so that the jump to 100, 100 does not count in the motion
  // measured next.
  raw.advanceFrame();
  raw.moveMouseTo({110, 95});
  raw.moveMouseTo({130, 90});
  raw.advanceFrame();
  // Moves within a frame add up: x goes 100, 110, 130, which is 30, and y goes 100, 95, 90, which
  // is -10.
  EXPECT_FLOAT_EQ(raw.axis("Mouse X"), 30 * kMouseAxisPerPixel);
  EXPECT_FLOAT_EQ(raw.axis("Mouse Y"), -10 * kMouseAxisPerPixel);
  EXPECT_EQ(raw.mousePosition(), (Vec2{130, 90}));
  raw.advanceFrame();
  EXPECT_EQ(raw.axis("Mouse X"), 0.0f) << "a still mouse reads no motion";
  EXPECT_EQ(raw.mousePosition(), (Vec2{130, 90}));
}

// Where a run starts the cursor: no motion, no pointer event, and the next move counts from it.
TEST(RawInput, APlacedMouseStandsThereAtOnceAndMovesOnFromIt) {
  RawInputState raw;
  raw.pressMouseButton(MouseButton::Left);
  // Uses up the Down event of the press, so that an empty list below means the placing itself made
  // no event.
  raw.advanceFrame();
  raw.placeMouse({640, 360});
  EXPECT_EQ(raw.mousePosition(), (Vec2{640, 360}));
  raw.advanceFrame();
  EXPECT_EQ(raw.axis("Mouse X"), 0.0f);
  EXPECT_TRUE(raw.pointerEvents().empty()) << "a held button drags nothing to where the run starts";
  raw.moveMouseTo({700, 400});
  raw.advanceFrame();
  EXPECT_FLOAT_EQ(raw.axis("Mouse X"), 60 * kMouseAxisPerPixel);
  EXPECT_FLOAT_EQ(raw.axis("Mouse Y"), 40 * kMouseAxisPerPixel);
}

TEST(RawInput, CapturedMouseMovesWithoutChangingPosition) {
  RawInputState raw;
  // Takes a position and a motion separately. The position stays at 50, 50 while the motions add
  // up, 4 + 6 in x and -2 + 0 in y, so the axes cannot be worked out from positions alone.
  raw.moveMouse({50, 50}, {4, -2});
  raw.moveMouse({50, 50}, {6, 0});
  raw.advanceFrame();
  EXPECT_FLOAT_EQ(raw.axis("Mouse X"), 10 * kMouseAxisPerPixel);
  EXPECT_FLOAT_EQ(raw.axis("Mouse Y"), -2 * kMouseAxisPerPixel);
}

TEST(RawInput, LeftButtonDrivesTheMousePointer) {
  RawInputState raw;
  raw.moveMouseTo({10, 20});  // hovering: no pointer event
  raw.pressMouseButton(MouseButton::Left);
  raw.moveMouseTo({12, 20});
  raw.moveMouseTo({15, 22});                 // one burst of moves: one event
  raw.pressMouseButton(MouseButton::Right);  // only the left button is a pointer
  raw.advanceFrame();
  // Down keeps the place where the button was pressed, even though the mouse has moved on by the
  // time the frame is read. Move carries the last place of the burst.
  EXPECT_THAT(raw.pointerEvents(), ElementsAre(PointerEvent{kMousePointerId, {10, 20}, PointerEventType::Down},
                                               PointerEvent{kMousePointerId, {15, 22}, PointerEventType::Move}));

  raw.releaseMouseButton(MouseButton::Left);
  raw.moveMouseTo({30, 30});
  raw.advanceFrame();
  // The button is already up when the mouse goes to 30, 30, so that move is hovering again and Up
  // stays at the place of release.
  EXPECT_THAT(raw.pointerEvents(), ElementsAre(PointerEvent{kMousePointerId, {15, 22}, PointerEventType::Up}));
  raw.advanceFrame();
  EXPECT_TRUE(raw.pointerEvents().empty());
}

TEST(RawInput, FingerPhasesOverFrames) {
  RawInputState raw;
  raw.beginTouch(0, {1, 1});
  raw.advanceFrame();
  EXPECT_THAT(raw.touches(), ElementsAre(Touch{0, {1, 1}, TouchPhase::Began}));

  raw.beginTouch(1, {5, 5});
  raw.moveTouch(0, {2, 1});
  raw.advanceFrame();
  EXPECT_THAT(raw.touches(), ElementsAre(Touch{0, {2, 1}, TouchPhase::Moved}, Touch{1, {5, 5}, TouchPhase::Began}));

  raw.endTouch(0, {3, 1});
  raw.advanceFrame();
  // Finger 1 had no event in this frame but is still listed, as Stationary. An ended finger shows
  // its last position for one frame and is gone in the next.
  EXPECT_THAT(raw.touches(),
              ElementsAre(Touch{0, {3, 1}, TouchPhase::Ended}, Touch{1, {5, 5}, TouchPhase::Stationary}));

  raw.advanceFrame();
  EXPECT_THAT(raw.touches(), ElementsAre(Touch{1, {5, 5}, TouchPhase::Stationary}));
}

TEST(RawInput, TapBetweenFramesKeepsBothPointerEvents) {
  RawInputState raw;
  raw.beginTouch(2, {40, 60});
  raw.endTouch(2, {40, 60});
  raw.advanceFrame();
  // The list holds one entry per finger with its latest phase, so Began is lost here. Code that
  // must not miss quick taps has to read the pointer events, which keep both.
  EXPECT_THAT(raw.touches(), ElementsAre(Touch{2, {40, 60}, TouchPhase::Ended}));
  EXPECT_THAT(raw.pointerEvents(), ElementsAre(PointerEvent{2, {40, 60}, PointerEventType::Down},
                                               PointerEvent{2, {40, 60}, PointerEventType::Up}));
  raw.advanceFrame();
  EXPECT_TRUE(raw.touches().empty());
}

TEST(RawInput, InconsistentFingerEventsAreIgnored) {
  RawInputState raw;
  raw.moveTouch(4, {1, 1});
  raw.endTouch(4, {1, 1});
  raw.beginTouch(3, {0, 0});
  raw.beginTouch(3, {2, 2});  // already down: a move
  raw.advanceFrame();
  // The finger went down in this frame, so it stays Began although it moved, with the newest
  // position. The move and end of finger 4, which was never down, leave no trace.
  EXPECT_THAT(raw.touches(), ElementsAre(Touch{3, {2, 2}, TouchPhase::Began}));
  EXPECT_THAT(raw.pointerEvents(), ElementsAre(PointerEvent{3, {0, 0}, PointerEventType::Down},
                                               PointerEvent{3, {2, 2}, PointerEventType::Move}));
}

TEST(RawInput, TypedTextIsPerFrame) {
  RawInputState raw;
  raw.typeText("Пр");
  raw.typeText("и");
  raw.advanceFrame();
  EXPECT_EQ(raw.typedText(), "При");
  raw.advanceFrame();
  EXPECT_EQ(raw.typedText(), "");
}

TEST(RawInput, ReleaseAllLetsGoOfEverything) {
  RawInputState raw;
  raw.pressKey(KeyCode::W);
  raw.pressMouseButton(MouseButton::Left);
  raw.pressGamepadButton(GamepadButton::A);
  raw.setGamepadAxis(GamepadAxis::LeftX, 0.9f);
  raw.beginTouch(0, {1, 1});
  raw.advanceFrame();

  // Works like a set of ordinary releases: the up edges, ended touches and pointer events can be
  // read after the next advance.
  raw.releaseAll();
  raw.advanceFrame();
  EXPECT_FALSE(raw.key(KeyCode::W).held());
  EXPECT_TRUE(raw.key(KeyCode::W).up());
  EXPECT_FALSE(raw.mouseButton(MouseButton::Left).held());
  EXPECT_FALSE(raw.gamepadButton(GamepadButton::A).held());
  EXPECT_EQ(raw.gamepadAxis(GamepadAxis::LeftX), 0.0f);
  EXPECT_THAT(raw.touches(), ElementsAre(Touch{0, {1, 1}, TouchPhase::Ended}));
  // The mouse never moved in this test, so its Up carries the default position; the finger ends
  // where it last was.
  EXPECT_THAT(raw.pointerEvents(), ElementsAre(PointerEvent{kMousePointerId, {}, PointerEventType::Up},
                                               PointerEvent{0, {1, 1}, PointerEventType::Up}));
}

struct NameCase {
  std::string_view name;
  KeyCode key;
};

class KeyNames : public ::testing::TestWithParam<NameCase> {};

TEST_P(KeyNames, ReadInAnyCase) { EXPECT_EQ(keyFromName(GetParam().name), GetParam().key); }

INSTANTIATE_TEST_SUITE_P(Cases, KeyNames,
                         ::testing::Values(NameCase{"PageUp", PageUp}, NameCase{"pagedown", PageDown}, NameCase{"N", N},
                                           NameCase{"m", M}, NameCase{"LeftShift", LeftShift},
                                           NameCase{"LEFTCONTROL", LeftControl}, NameCase{"Space", Space},
                                           NameCase{"Alpha1", Alpha1}, NameCase{"Alpha4", Alpha4}, NameCase{"E", E},
                                           NameCase{"F", F}, NameCase{"G", G}, NameCase{"F12", F12},
                                           NameCase{"KeypadEnter", KeypadEnter}));

// A plain TEST can share the name with the fixture above, because the parameterized tests are
// registered under "Cases/KeyNames".
TEST(KeyNames, EveryKeyNameReadsBackAsItsKey) {
  for (std::size_t i = 0; i < kKeyCount; ++i) {
    // Relies on the key values running from 0 to kKeyCount - 1 without gaps. Two keys with the
    // same name would fail too, since a name reads back as one key only.
    const KeyCode key = static_cast<KeyCode>(i);
    EXPECT_EQ(keyFromName(keyName(key)), key) << keyName(key);
  }
  EXPECT_EQ(keyFromName("PgUp"), std::nullopt);
  EXPECT_EQ(keyFromName(""), std::nullopt);
}

}  // namespace
}  // namespace gw
