// A TestWorld with an InputSystem, for suites that drive input and step frames.
#pragma once

#include <memory>
#include <utility>

#include "engine/input/input_system.h"
#include "tests/support/test_world.h"

namespace gw::test {

struct InputTestWorld {
  explicit InputTestWorld(BindingTable bindings = {}) {
    auto system = std::make_unique<InputSystem>(std::move(bindings));
    input = system.get();
    t.world().addSystem(std::move(system));
  }

  TestWorld t;
  InputSystem* input = nullptr;
};

}  // namespace gw::test
