#pragma once
// Where the sandbox's widgets land on a screen of a given size: the scene built again,
// headless, as the executable builds it, for checking screenshots of the real run.
#include <gtest/gtest.h>

#include <string_view>

#include "engine/render/render_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "game/building/qm_selection.h"
#include "game/content/loaded_catalogue.h"
#include "game/content/sandbox_scene.h"
#include "game/core/mode_controller.h"
#include "tests/support/test_world.h"

namespace gw::e2e {

// The sandbox built headless at a screen size, to find where its widgets land.
class SandboxLayout {
 public:
  SandboxLayout(int width, int height) {
    LoadedCatalogue::loadShipped();
    t_.world().addSystem(RenderSystem::createHeadless(width, height));
    UiSystem::install(t_.world()).setScreenSize({static_cast<float>(width), static_cast<float>(height)});
    t_.world().setBuildList({sandboxScene()});
    t_.world().loadSceneNow(0);
    t_.step(2);
  }
  Rect widget(std::string_view name) {
    for (GameObject* root : t_.world().activeScene().rootObjects())
      for (const RectTransform* r : root->getComponentsInChildren<RectTransform>())
        if (r->gameObject().name() == name) return r->screenBounds();
    ADD_FAILURE() << "no widget " << name;
    return {};
  }

 private:
  test::TestWorld t_;
};

}  // namespace gw::e2e
