// Every prototype scene's way back: Escape and the on-screen "Menu" button load build index 0.
#include "game/prototypes/prototype_hud.h"
#include "engine/ui/rect_transform.h"
#include "tests/game/prototypes/prototype_fixture.h"

namespace gw::test {
namespace {

class PrototypeHud : public PrototypeFixture, public ::testing::WithParamInterface<const char*> {
 protected:
  void SetUp() override { load(GetParam()); }

  // Yields the screen bounds of the first RectTransform whose object is named kMenuButtonName. A
  // scene without one gives a default Rect, which the width assertion in the click test catches
  // before anything is clicked.
  Rect menuButton() {
    for (GameObject* root : t.world().activeScene().rootObjects())
      for (const RectTransform* r : root->getComponentsInChildren<RectTransform>())
        if (r->gameObject().name() == prototype_hud::kMenuButtonName) return r->screenBounds();
    return {};
  }
};

TEST_P(PrototypeHud, EscapeGoesBackToTheMenu) {
  tapKey(KeyCode::Escape);
  EXPECT_EQ(t.world().activeScene().name(), kMenuStandIn);
}

TEST_P(PrototypeHud, TheMenuButtonGoesBackToTheMenu) {
  const Rect button = menuButton();
  ASSERT_GT(button.width, 0);
  clickAt(button.center());
  t.step();
  EXPECT_EQ(t.world().activeScene().name(), kMenuStandIn);
}

// The scene name becomes the suffix of the test's name, so each one listed here must be unique and
// hold only letters, digits and underscores, as GoogleTest requires.
INSTANTIATE_TEST_SUITE_P(Scenes, PrototypeHud,
                         ::testing::Values(kProtoGridScene, kProtoVehicleScene, kProtoCraftScene, kProtoGridCraftScene),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
}  // namespace gw::test
