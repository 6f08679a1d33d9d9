// The prototypes' legends and buttons in the language the settings chose, and in the new one as
// soon as it changes.
#include <cctype>
#include <string>
#include <tuple>

#include "tests/game/prototypes/prototype_fixture.h"
#include "tests/game/support/scene_labels.h"

namespace gw::test {
namespace {

struct Shown {
  const char* scene;
  const char* label;  // the label's parent and object
  const char* english;
  const char* russian;
  const char* french;

  // Anything but "Russian" or "French" falls through to English, so a language added to kLanguages
  // without a column here would be compared with the English text.
  std::string in(std::string_view language) const {
    return language == "Russian" ? russian : language == "French" ? french : english;
  }
};

// GoogleTest finds this overload through the argument's namespace and prints the scene and label
// for a failing case instead of the struct's raw bytes.
void PrintTo(const Shown& s, std::ostream* os) { *os << s.scene << " " << s.label; }

class PrototypeLanguage : public PrototypeFixture,
                          public ::testing::WithParamInterface<std::tuple<Shown, const char*>> {
 protected:
  // The scene loads under whatever language is set at that moment, so both tests construct their
  // ChosenLanguage before calling this.
  void open(const Shown& s) {
    load(s.scene);
    // The reverse buttons are made when G shows them.
    if (std::string_view(s.scene) == kProtoVehicleScene) tapKey(KeyCode::G);
    t.step();
  }
};

TEST_P(PrototypeLanguage, LabelsFollowTheChosenLanguage) {
  const auto& [s, language] = GetParam();
  ChosenLanguage chosen(language);
  open(s);
  EXPECT_EQ(shownText(t.world(), s.label), s.in(language));
}

TEST_P(PrototypeLanguage, LabelsChangeWithTheLanguage) {
  const auto& [s, language] = GetParam();
  // The starting language must differ from the one under test, or the switch below would change
  // nothing: Russian starts from French, the others from Russian.
  ChosenLanguage chosen(std::string_view(language) == "Russian" ? "French" : "Russian");
  open(s);
  LocalizationService::Instance()->SetLocalization(language);
  // The labels get a single frame to take up the new language; the scene is not loaded again.
  t.step();
  EXPECT_EQ(shownText(t.world(), s.label), s.in(language));
}

// Combine pairs each label with each entry of kLanguages, so a new row adds one case per language
// to both tests.
INSTANTIATE_TEST_SUITE_P(
    Labels, PrototypeLanguage,
    ::testing::Combine(::testing::Values(Shown{kProtoGridScene, "Legend/Title", "Procedural grid", "Процедурная сетка",
                                               "Grille procédurale"},
                                         Shown{kProtoGridScene, "Menu/Label", "Menu", "Меню", "Menu"},
                                         Shown{kProtoVehicleScene, "Legend/Title", "Block-list vehicle",
                                               "Машина из списка блоков", "Véhicule en liste de blocs"},
                                         Shown{kProtoVehicleScene, "Motor button/Label", "Rev", "Реверс", "Inv"},
                                         Shown{kProtoCraftScene, "Legend/Title", "Free-look builders",
                                               "Строители со свободным обзором", "Constructeurs en vue libre"},
                                         Shown{kProtoGridCraftScene, "Build/Label", "Build", "Строить", "Construire"},
                                         Shown{kProtoGridCraftScene, "Delete/Label", "Delete", "Удалить", "Supprimer"}),
                       ::testing::ValuesIn(kLanguages)),
    [](const ::testing::TestParamInfo<std::tuple<Shown, const char*>>& info) {
      const Shown& s = std::get<0>(info.param);
      // Label paths hold slashes and spaces, which test names may not, so the loop below replaces
      // them: "Motor button/Label" becomes "Motor_button_Label", between the scene and the
      // language.
      std::string name = std::string(s.scene) + "_" + s.label + "_" + std::get<1>(info.param);
      for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
      return name;
    });

}  // namespace
}  // namespace gw::test
