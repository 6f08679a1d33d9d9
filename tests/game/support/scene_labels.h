#pragma once
// The language tests of the scenes built outside the game's own (the prototypes, the demo): the
// language chosen as the settings choose it, kept in a data folder of the test's own, and the
// labels a loaded scene shows, each named by its object and its parent ("Menu/Label").
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "engine/platform/data_directory.h"
#include "engine/platform/preferences.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/ui/text.h"
#include "game/localization/localization_service.h"
#include "tests/engine/platform/platform_test_support.h"

namespace gw::test {

inline constexpr const char* kLanguages[] = {"English", "Russian", "French"};

class ChosenLanguage {
 public:
  // A World must be current: the service lives in it.
  explicit ChosenLanguage(const std::string& language) {
    setDataDirectoryOverride(data_.path());
    Preferences::reload();
    LocalizationService::Instance()->SetLocalization(language);
  }
  ~ChosenLanguage() {
    setDataDirectoryOverride({});
    Preferences::reload();
  }
  ChosenLanguage(const ChosenLanguage&) = delete;
  ChosenLanguage& operator=(const ChosenLanguage&) = delete;

 private:
  TemporaryDirectory data_;
};

// The text of the first active label at `path`, or a note that there is none.
inline std::string shownText(World& world, std::string_view path) {
  for (GameObject* root : world.activeScene().rootObjects())
    for (const Text* text : root->getComponentsInChildren<Text>()) {
      const Transform* parent = text->transform().parent();
      const std::string at = (parent ? parent->gameObject().name() + "/" : std::string()) + text->gameObject().name();
      if (at == path) return text->text();
    }
  return "(no label " + std::string(path) + ")";
}

}  // namespace gw::test
