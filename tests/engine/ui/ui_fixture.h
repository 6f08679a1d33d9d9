// A World with input and a UiSystem on a 1920x1080 screen, one canvas at the reference resolution
// (one canvas unit per pixel), and the gestures a player makes — through the raw input, as the
// SDL bridge and input scripts feed it — each followed by a frame. A few desktop bindings (Use and
// Remove on the mouse, MoveV on W and S) show what reaches the game past the UI.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/input/input_system.h"
#include "engine/scene/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/widget_factory.h"
#include "tests/support/test_world.h"

namespace gw::test {

inline void expectNear(Vec2 actual, Vec2 expected, float eps = 1e-3f) {
  EXPECT_NEAR(actual.x, expected.x, eps);
  EXPECT_NEAR(actual.y, expected.y, eps);
}

inline void expectNear(const Rect& actual, const Rect& expected, float eps = 1e-3f) {
  EXPECT_NEAR(actual.x, expected.x, eps);
  EXPECT_NEAR(actual.y, expected.y, eps);
  EXPECT_NEAR(actual.width, expected.width, eps);
  EXPECT_NEAR(actual.height, expected.height, eps);
}

inline BindingTable fixtureBindings() {
  return parseBindings("button Use mouse Left\nbutton Remove mouse Right\naxis MoveV keys W S\n").table;
}

inline RawInputState& addInput(World& world) {
  auto input = std::make_unique<InputSystem>(fixtureBindings());
  RawInputState& raw = input->raw();
  world.addSystem(std::move(input));
  return raw;
}

struct UiFixture : ::testing::Test {
  TestWorld t;
  RawInputState& raw = addInput(t.world());
  InputSystem& input = *t.world().findSystem<InputSystem>();
  UiSystem& ui = UiSystem::install(t.world());
  Canvas& canvas = createCanvas();

  // A widget with an Image (a raycast target) at a screen rectangle given by its bottom-left
  // corner and size; the canvas maps one unit to one pixel here.
  GameObject& panel(std::string name, Rect screen, GameObject* parent = nullptr) {
    GameObject& go = createWidget(std::move(name), parent ? &parent->transform() : &canvas.transform(),
                                  {{0, 0}, {0, 0}, {0, 0}, {0, 0}, screen.size()});
    go.transform().setPosition({screen.x, screen.y, 0});
    go.addComponent<Image>();
    return go;
  }

  // The mouse's left button, or finger `id`.
  void press(Vec2 at, int id = kMousePointerId) {
    if (id == kMousePointerId) {
      raw.moveMouseTo(at);
      raw.pressMouseButton(MouseButton::Left);
    } else {
      raw.beginTouch(id, at);
    }
    t.step();
  }
  void move(Vec2 at, int id = kMousePointerId) {
    if (id == kMousePointerId)
      raw.moveMouseTo(at);
    else
      raw.moveTouch(id, at);
    t.step();
  }
  void release(Vec2 at, int id = kMousePointerId) {
    if (id == kMousePointerId) {
      raw.moveMouseTo(at);
      raw.releaseMouseButton(MouseButton::Left);
    } else {
      raw.endTouch(id, at);
    }
    t.step();
  }
  void click(Vec2 at, int id = kMousePointerId) {
    press(at, id);
    release(at, id);
  }
};

}  // namespace gw::test
