// SDL's virtual controller for scripts, headless (SDL without video): every button and axis
// comes back through SDL's controller mapping as the same input of ours, sticks up and right
// positive, and none of its events stay behind in SDL's queue.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include "engine/input/gamepad_virtual.h"
#include "engine/input/raw_input_state.h"

namespace gw {
namespace {

int queuedControllerEvents() {
  SDL_PumpEvents();
  SDL_Event events[16];
  return SDL_PeepEvents(events, 16, SDL_PEEKEVENT, SDL_JOYAXISMOTION, SDL_FINGERDOWN - 1);
}

struct VirtualGamepadTest : ::testing::Test {
  RawInputState raw;
  VirtualGamepad pad{raw};
};

TEST_F(VirtualGamepadTest, EveryButtonComesBackAsItselfAndNoOther) {
  for (std::size_t i = 0; i < kGamepadButtonCount; ++i) {
    const auto button = static_cast<GamepadButton>(i);
    SCOPED_TRACE("button " + std::to_string(i));
    raw.scriptGamepadButton(button, true);
    raw.advanceFrame();
    for (std::size_t j = 0; j < kGamepadButtonCount; ++j)
      EXPECT_EQ(raw.gamepadButton(static_cast<GamepadButton>(j)).held(), i == j) << "button " << j;
    EXPECT_TRUE(raw.gamepadButton(button).down());
    raw.scriptGamepadButton(button, false);
    raw.advanceFrame();
    EXPECT_TRUE(raw.gamepadButton(button).up());
  }
  EXPECT_EQ(queuedControllerEvents(), 0);
}

TEST_F(VirtualGamepadTest, AxesComeBackWithTheirSignsAndTheirValues) {
  struct Case {
    GamepadAxis axis;
    float value;
  };
  for (const Case c :
       {Case{GamepadAxis::LeftX, 0.8f}, Case{GamepadAxis::LeftY, 0.5f}, Case{GamepadAxis::RightX, -1},
        Case{GamepadAxis::RightY, -0.25f}, Case{GamepadAxis::LeftTrigger, 1}, Case{GamepadAxis::RightTrigger, 0.3f}}) {
    SCOPED_TRACE("axis " + std::to_string(static_cast<int>(c.axis)));
    raw.scriptGamepadAxis(c.axis, c.value);
    raw.advanceFrame();
    EXPECT_NEAR(raw.gamepadAxis(c.axis), c.value, 1e-4f);
    for (std::size_t j = 0; j < kGamepadAxisCount; ++j)
      if (static_cast<GamepadAxis>(j) != c.axis) EXPECT_EQ(raw.gamepadAxis(static_cast<GamepadAxis>(j)), 0.0f);
    raw.scriptGamepadAxis(c.axis, 0);
    raw.advanceFrame();
    EXPECT_EQ(raw.gamepadAxis(c.axis), 0.0f);
  }
  EXPECT_EQ(queuedControllerEvents(), 0);
}

// Once the pad has gone, script lines reach the raw input directly and nothing dangles.
TEST(VirtualGamepad, LetsGoOfTheRawInputWhenItGoes) {
  RawInputState raw;
  {
    VirtualGamepad pad(raw);
    raw.scriptGamepadButton(GamepadButton::A, true);
  }
  raw.scriptGamepadButton(GamepadButton::B, true);
  raw.advanceFrame();
  EXPECT_TRUE(raw.gamepadButton(GamepadButton::B).held());
}

}  // namespace
}  // namespace gw
