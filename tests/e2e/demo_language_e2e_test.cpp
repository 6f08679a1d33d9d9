// The demo scene's panel in the language the settings chose, built as the executable builds it.
#include <gtest/gtest.h>

#include <string>

#include "app/demo_scene.h"
#include "engine/render/render_system.h"
#include "engine/ui/ui_system.h"
#include "tests/game/support/scene_labels.h"
#include "tests/support/test_world.h"

namespace gw::test {
namespace {

// Builds the demo scene inside the test process, with a headless renderer, and compares the panel
// title and button label with the texts expected for each language. The language is chosen first
// and the render and UI systems are installed before the scene loads, so the panel is created with
// all three in place.
struct PanelTexts {
  const char* language;
  const char* title;
  const char* button;
};

void PrintTo(const PanelTexts& p, std::ostream* os) { *os << p.language; }

class DemoLanguage : public ::testing::TestWithParam<PanelTexts> {};

TEST_P(DemoLanguage, ThePanelSpeaksTheChosenLanguage) {
  TestWorld t;
  ChosenLanguage chosen(GetParam().language);
  t.world().addSystem(RenderSystem::createHeadless(1280, 720));
  UiSystem::install(t.world()).setScreenSize({1280, 720});
  t.world().setBuildList({app::demo::scene()});
  // Index 0 is the demo here because the build list set above holds that one scene; the labels are
  // read after two steps.
  t.world().loadSceneNow(0);
  t.step(2);
  EXPECT_EQ(shownText(t.world(), "Panel/Title"), GetParam().title);
  EXPECT_EQ(shownText(t.world(), "Button/Label"), GetParam().button);
}

INSTANTIATE_TEST_SUITE_P(Languages, DemoLanguage,
                         ::testing::Values(PanelTexts{"English", "Gridwright — demo", "Button"},
                                           PanelTexts{"Russian", "Gridwright — демо", "Кнопка"},
                                           PanelTexts{"French", "Gridwright — démo", "Bouton"}),
                         [](const auto& info) { return std::string(info.param.language); });

}  // namespace
}  // namespace gw::test
