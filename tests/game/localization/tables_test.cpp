// The shipped localization tables against the interface that uses them: every key a label of a
// game scene (the sandbox and the main menu) or the save window's status line asks for is in
// every language's table, and the tables hold the same keys.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>

#include "engine/platform/data_directory.h"
#include "engine/platform/log.h"
#include "engine/platform/preferences.h"
#include "engine/platform/resources.h"
#include "engine/render/render_system.h"
#include "engine/scene/game_object.h"
#include "engine/ui/ui_system.h"
#include "game/building/qm_selection.h"
#include "game/content/loaded_catalogue.h"
#include "game/content/main_menu_scene.h"
#include "game/content/sandbox_scene.h"
#include "game/core/mode_controller.h"
#include "game/guide/guide_steps.h"
#include "game/localization/localization_service.h"
#include "game/localization/ui_localization.h"
#include "game/persistence/save_messages.h"
#include "tests/support/test_world.h"

namespace {

constexpr const char* kLanguages[] = {"English", "Russian", "French"};

std::set<std::string> keysOfTable(const std::string& language) {
  const std::optional<std::string> text = gw::Resources::loadText(LocalizationService::LocalizationPath + language);
  EXPECT_TRUE(text) << "no table for " << language;
  std::set<std::string> keys;
  if (!text) return keys;
  LocalizationService* service = LocalizationService::Instance();
  service->SetLocalization(language);
  for (const std::string& key : service->GetLocalizations()) keys.insert(key);
  return keys;
}

// Every key the labels of a scene show, built the way the game builds it.
std::set<std::string> keysUsedBy(const gw::SceneDefinition& scene) {
  gw::test::TestWorld t;
  t.world().addSystem(gw::RenderSystem::createHeadless());
  gw::UiSystem::install(t.world());
  t.world().setBuildList({scene});
  t.world().loadSceneNow(0);
  t.step(2);
  std::set<std::string> keys;
  for (gw::Scene* s : {&t.world().activeScene(), &t.world().persistentScene()})
    for (gw::GameObject* root : s->rootObjects())
      for (const UILocalization* label : root->getComponentsInChildren<UILocalization>(true)) {
        if (const auto* format = dynamic_cast<const UILocalizationKeys*>(label))
          keys.insert(format->Keys.begin(), format->Keys.end());
        else
          keys.insert(label->Key);
      }
  return keys;
}

TEST(LocalizationTables, EveryKeyTheInterfaceUsesIsInEveryTable) {
  gw::setLogToStderr(false);
  // Switching languages stores the choice: in a folder of the test's own.
  const std::filesystem::path data =
      std::filesystem::temp_directory_path() / ("gw_tables_" + std::to_string(::getpid()));
  gw::setDataDirectoryOverride(data);
  gw::Preferences::reload();
  ASSERT_TRUE(LoadedCatalogue::loadShipped());
  std::set<std::string> used = keysUsedBy(sandboxScene());
  // The catalogue window shows each block under its record's name when a table has it.
  for (const bsObjectData& block : LoadedCatalogue::get()->cObjects) used.insert(block.name());
  // The save window's status line says these.
  for (const SaveMessage& message : save_messages::kAll) used.insert(std::string(message.key));
  // The guide's panel shows every step's hint, for touch and for the desktop, and its last page;
  // the menu marks the guide once it was done.
  for (int step = 0; step <= kGuideStepsToDo; ++step)
    for (const bool touch : {true, false}) used.insert(guideHintKey(static_cast<GuideStep>(step), touch));
  used.insert({"guide_finished_title", "guide_close", "menu_guide_done"});
  ASSERT_FALSE(used.empty());
  used.merge(keysUsedBy(mainMenuScene(menuChoices(1, 2))));
  EXPECT_TRUE(used.contains("menu_play") && used.contains("settings_ui_scale") && used.contains("controls_touch_look"));

  gw::test::TestWorld t;
  std::map<std::string, std::set<std::string>> tables;
  for (const char* language : kLanguages) tables[language] = keysOfTable(language);
  for (const std::string& key : used)
    for (const char* language : kLanguages) EXPECT_TRUE(tables[language].contains(key)) << key << " in " << language;
  EXPECT_EQ(tables["Russian"], tables["English"]);
  EXPECT_EQ(tables["French"], tables["English"]);
  // A status line in the chosen language, the save's name put in its place.
  LocalizationService::Instance()->SetLocalization("French");
  EXPECT_EQ(save_messages::text(save_messages::kDeleted, "car"), "car supprimé.");
  EXPECT_EQ(save_messages::text(save_messages::kCouldNotLoad, "car", "bad Id"), "Impossible de charger car : bad Id");
  LocalizationService::Instance()->SetLocalization("English");
  gw::setDataDirectoryOverride({});
  gw::Preferences::reload();
  std::filesystem::remove_all(data);
  gw::setLogToStderr(true);
}

}  // namespace
