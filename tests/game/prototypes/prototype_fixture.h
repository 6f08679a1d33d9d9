#pragma once
// A prototype scene loaded for real, with raw input and the UI driven by the test the way a
// player drives them: keys, mouse buttons and the mouse aimed at points of the world. Index 0 of
// the build list is an empty stand-in for the menu, so that "back to the menu" can be seen.
#include <gtest/gtest.h>

#include <memory>
#include <string_view>

#include "engine/input/input_system.h"
#include "engine/platform/random.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/scene/world.h"
#include "engine/ui/ui_system.h"
#include "game/prototypes/prototype_scenes.h"
#include "tests/support/test_world.h"

namespace gw::test {

inline constexpr const char* kMenuStandIn = "MenuStandIn";

class PrototypeFixture : public ::testing::Test {
 protected:
  void load(std::string_view sceneName) {
    Random::seed(11);
    auto system = std::make_unique<InputSystem>();
    input = system.get();
    t.world().addSystem(std::move(system));
    UiSystem::install(t.world()).setScreenSize(
        {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())});
    std::vector<SceneDefinition> scenes{{kMenuStandIn, [](Scene&) {}}};
    for (SceneDefinition& s : prototypeScenes()) scenes.push_back(std::move(s));
    int index = -1;
    for (int i = 0; i < static_cast<int>(scenes.size()); ++i)
      if (scenes[i].name == sceneName) index = i;
    ASSERT_GE(index, 0) << sceneName;
    t.world().setBuildList(std::move(scenes));
    t.world().loadSceneNow(index);
    t.step();
  }

  RawInputState& raw() { return input->raw(); }

  void tapKey(KeyCode key) {
    raw().pressKey(key);
    t.step();
    raw().releaseKey(key);
    t.step();
  }

  // Pressed in one frame, released in the next, the mouse kept where it is.
  void clickMouse(MouseButton button) {
    raw().pressMouseButton(button);
    t.step();
    raw().releaseMouseButton(button);
    t.step();
  }

  Vec2 screenPointOf(Vec3 world) const {
    const Vec3 p = Camera::main()->worldToScreenPoint(world);
    return {p.x, p.y};
  }

  // The mouse over a point of the world, seen by the builders from the next frame on.
  void pointAt(Vec3 world) {
    raw().moveMouse(screenPointOf(world), {});
    t.step();
  }

  // A builder's left click on a point of the world.
  void buildAt(Vec3 world) {
    pointAt(world);
    clickMouse(MouseButton::Left);
  }

  void clickAt(Vec2 screen) {
    raw().moveMouse(screen, {});
    clickMouse(MouseButton::Left);
  }

  template <class T>
  T* find() {
    return t.world().findFirstActive<T>();
  }

  TestWorld t;
  InputSystem* input = nullptr;
};

}  // namespace gw::test
