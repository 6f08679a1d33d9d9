#pragma once
// A finger (the mouse pointer) on the game's panels, through the raw input as the SDL bridge
// feeds it; each gesture is followed by a frame. Widgets are found by the path of their names
// below a panel.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/input/input_system.h"
#include "engine/scene/game_object.h"
#include "engine/ui/rect_transform.h"
#include "tests/support/test_world.h"

namespace gw::test {

class PanelDriver {
 public:
  explicit PanelDriver(TestWorld& t) : t_(t) {}

  static Vec2 centreOf(const GameObject& widget) {
    const auto* rect = widget.getComponent<RectTransform>();
    if (!rect) throw std::runtime_error(widget.name() + " is no widget");
    const Rect bounds = rect->screenBounds();
    return {bounds.x + bounds.width / 2, bounds.y + bounds.height / 2};
  }
  // A descendant by a path of names, "Face/Plus".
  static GameObject& find(const GameObject& from, std::string_view path) {
    const Transform* at = &from.transform();
    while (!path.empty()) {
      const std::size_t slash = path.find('/');
      at = at->find(path.substr(0, slash));
      if (!at) throw std::runtime_error("no widget " + std::string(path) + " below " + from.name());
      path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return at->gameObject();
  }

  void press(Vec2 at) {
    raw().moveMouseTo(at);
    raw().pressMouseButton(MouseButton::Left);
    t_.step();
  }
  void moveTo(Vec2 at) {
    raw().moveMouseTo(at);
    t_.step();
  }
  void release(Vec2 at) {
    raw().moveMouseTo(at);
    raw().releaseMouseButton(MouseButton::Left);
    t_.step();
  }
  void click(Vec2 at) {
    press(at);
    release(at);
  }
  void click(const GameObject& widget) { click(centreOf(widget)); }
  void press(const GameObject& widget) { press(centreOf(widget)); }
  void release(const GameObject& widget) { release(centreOf(widget)); }

  void type(std::string_view utf8) {
    raw().typeText(utf8);
    t_.step();
  }
  void key(KeyCode k, int times = 1) {
    for (int i = 0; i < times; ++i) {
      raw().pressKey(k);
      raw().releaseKey(k);
      t_.step();
    }
  }

 private:
  RawInputState& raw() {
    InputSystem* input = t_.world().findSystem<InputSystem>();
    if (!input) throw std::runtime_error("the world has no input");
    return input->raw();
  }

  TestWorld& t_;
};

}  // namespace gw::test
