// SDL's events into raw input, from hand-made events (no window, no SDL_Init): key positions,
// the flip to a bottom-left origin, fingers numbered from 0, and SDL's duplicate events dropped.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/input/detail/sdl_input.h"

namespace gw::detail {
namespace {

using ::testing::ElementsAre;

// Small builders fill in just the SDL event fields that a test needs, and the fixture feeds the
// events one by one through an SdlInputBridge into a RawInputState. After advanceFrame the raw
// state is checked in the game's own terms. The bridge remembers things between events, such as
// the window's size and which finger has which number, so the order of feeding matters: tests that
// check positions send a resize first.
SDL_Event keyEvent(SDL_Scancode scancode, bool down, bool repeat = false) {
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.key.repeat = repeat;
  e.key.keysym.scancode = scancode;
  return e;
}

// The height is needed to turn SDL's y, counted from the top, into one counted from the bottom,
// and both sizes to scale finger positions.
SDL_Event windowResized(int width, int height) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
  e.window.data1 = width;
  e.window.data2 = height;
  return e;
}

// The which argument names the mouse; SDL_TOUCH_MOUSEID there marks an event that SDL made from a
// touch.
SDL_Event mouseButton(Uint8 button, bool down, int x, int y, Uint32 which = 0) {
  SDL_Event e{};
  e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  e.button.button = button;
  e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.button.x = x;
  e.button.y = y;
  e.button.which = which;
  return e;
}

// SDL gives finger positions as fractions of the window, from 0 to 1. The touch device is the same
// throughout, so fingers differ by their id alone.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.touchId = 1;
  e.tfinger.fingerId = id;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

struct SdlBridge : ::testing::Test {
  SdlInputBridge bridge;
  RawInputState raw;
  void feed(const SDL_Event& e) { bridge.handle(e, raw); }
};

TEST_F(SdlBridge, KeysByPositionAndWithoutRepeats) {
  feed(keyEvent(SDL_SCANCODE_PAGEUP, true));
  feed(keyEvent(SDL_SCANCODE_1, true));
  // SDL places the 0 key after 9 in its scancodes, so a mapping that counts up from Alpha0 would
  // get it wrong; the 1 and 0 keys together check this.
  feed(keyEvent(SDL_SCANCODE_0, true));
  feed(keyEvent(SDL_SCANCODE_M, true));
  feed(keyEvent(SDL_SCANCODE_F12, true));
  feed(keyEvent(SDL_SCANCODE_KP_9, true));
  raw.advanceFrame();
  for (KeyCode key : {KeyCode::PageUp, KeyCode::Alpha1, KeyCode::Alpha0, KeyCode::M, KeyCode::F12, KeyCode::Keypad9})
    EXPECT_TRUE(raw.key(key).down()) << keyName(key);
  EXPECT_FALSE(raw.key(KeyCode::N).held());

  feed(keyEvent(SDL_SCANCODE_M, false));
  // If repeats were taken as presses, M would be held again after its release.
  feed(keyEvent(SDL_SCANCODE_M, true, true));  // the OS repeating a key that is let go already
  raw.advanceFrame();
  EXPECT_FALSE(raw.key(KeyCode::M).held());
}

TEST_F(SdlBridge, MouseCoordinatesCountFromTheBottomLeft) {
  feed(windowResized(800, 600));
  feed(mouseButton(SDL_BUTTON_LEFT, true, 0, 0));
  SDL_Event motion{};
  motion.type = SDL_MOUSEMOTION;
  motion.motion.x = 10;
  // With a height of 600, y becomes 599 - y: the top row, 0, reads 599 and this one, the bottom
  // row, reads 0. The relative motion changes sign as well.
  motion.motion.y = 599;
  motion.motion.xrel = 10;
  motion.motion.yrel = 599;
  feed(motion);
  raw.advanceFrame();
  EXPECT_EQ(raw.mousePosition(), (Vec2{10, 0}));
  EXPECT_FLOAT_EQ(raw.axis("Mouse Y"), -599 * kMouseAxisPerPixel) << "moving down the window is negative";
  EXPECT_THAT(raw.pointerEvents(), ElementsAre(PointerEvent{kMousePointerId, {0, 599}, PointerEventType::Down},
                                               PointerEvent{kMousePointerId, {10, 0}, PointerEventType::Move}));
}

TEST_F(SdlBridge, MouseCopiesOfTouchesAreDropped) {
  feed(mouseButton(SDL_BUTTON_LEFT, true, 5, 5, SDL_TOUCH_MOUSEID));
  raw.advanceFrame();
  EXPECT_FALSE(raw.mouseButton(MouseButton::Left).held());
  EXPECT_TRUE(raw.pointerEvents().empty());
}

TEST_F(SdlBridge, FingersAreNumberedFromZeroAndReuseFreedNumbers) {
  feed(windowResized(1000, 500));
  feed(finger(SDL_FINGERDOWN, 77, 0.5f, 0.0f));
  feed(finger(SDL_FINGERDOWN, 91, 0.25f, 0.5f));
  feed(finger(SDL_FINGERUP, 77, 0.5f, 0.0f));
  feed(finger(SDL_FINGERDOWN, 12, 1.0f, 1.0f));
  raw.advanceFrame();
  // Finger 77 gets number 0 and 91 gets 1; lifting 77 frees 0, which finger 12 then takes. In a
  // 1000 by 500 window, y is 499 less the scaled fraction: 0.5 gives 499 - 250 = 249. The far
  // corner at (1.0, 1.0) comes out as (1000, -1), since positions are not clamped to the window.
  EXPECT_THAT(raw.pointerEvents(), ElementsAre(PointerEvent{0, {500, 499}, PointerEventType::Down},
                                               PointerEvent{1, {250, 249}, PointerEventType::Down},
                                               PointerEvent{0, {500, 499}, PointerEventType::Up},
                                               PointerEvent{0, {1000, -1}, PointerEventType::Down}));
}

TEST_F(SdlBridge, ControllerSticksPointUpAndFocusLossReleasesEverything) {
  SDL_Event axis{};
  axis.type = SDL_CONTROLLERAXISMOTION;
  axis.caxis.axis = SDL_CONTROLLER_AXIS_LEFTY;
  axis.caxis.value = -32768;  // pushed fully up
  feed(axis);
  SDL_Event button{};
  button.type = SDL_CONTROLLERBUTTONDOWN;
  button.cbutton.button = SDL_CONTROLLER_BUTTON_A;
  button.cbutton.state = SDL_PRESSED;
  feed(button);
  feed(keyEvent(SDL_SCANCODE_W, true));
  raw.advanceFrame();
  // The negative side of the range is one step longer than the positive, so dividing by 32767
  // alone would give slightly more than 1. The sign is also turned, as SDL counts a stick pushed
  // up as negative.
  EXPECT_EQ(raw.gamepadAxis(GamepadAxis::LeftY), 1.0f);
  EXPECT_TRUE(raw.gamepadButton(GamepadButton::A).held());

  // No key-up, button-up or stick event follows, so the releases checked below come from the loss
  // of focus alone.
  SDL_Event focus{};
  focus.type = SDL_WINDOWEVENT;
  focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  feed(focus);
  raw.advanceFrame();
  EXPECT_FALSE(raw.key(KeyCode::W).held());
  EXPECT_FALSE(raw.gamepadButton(GamepadButton::A).held());
  EXPECT_EQ(raw.gamepadAxis(GamepadAxis::LeftY), 0.0f);
}

TEST_F(SdlBridge, TextInputIsTyped) {
  SDL_Event text{};
  text.type = SDL_TEXTINPUT;
  // SDL carries typed text in a fixed array inside the event; snprintf keeps the copy within it
  // and ends it with a zero. The letter takes two bytes in UTF-8 and must come through whole.
  std::snprintf(text.text.text, sizeof text.text.text, "%s", "ё");
  feed(text);
  raw.advanceFrame();
  EXPECT_EQ(raw.typedText(), "ё");
}

}  // namespace
}  // namespace gw::detail
