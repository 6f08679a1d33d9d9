// The localization service, its labels and the language toggles, on tables written for each
// test into a temporary assets folder, with the preferences in a temporary data folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "engine/platform/data_directory.h"
#include "engine/platform/log.h"
#include "engine/platform/preferences.h"
#include "engine/platform/resources.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "game/localization/localization_service.h"
#include "game/localization/locolize_test.h"
#include "game/localization/string_extension.h"
#include "game/localization/ui_localization.h"
#include "tests/engine/ui/ui_fixture.h"

namespace {

namespace fs = std::filesystem;
using gw::GameObject;

// Every test gets fresh folders, two small tables and an English locale before its body runs. A
// test that needs another table, locale or stored preference must set it before its first call of
// LocalizationService::Instance(), because the expected language and texts are those the service
// starts with.
class Localization : public gw::test::UiFixture {
 protected:
  Localization() {
    // The process id and the test's name keep test processes running at the same time out of each
    // other's folders.
    root_ = fs::temp_directory_path() / ("gw_localization_" + std::to_string(::getpid()) + "_" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root_);
    fs::create_directories(root_ / "assets" / "localization");
    fs::create_directories(root_ / "data");
    gw::setLogToStderr(false);
    gw::Resources::setAssetsDirectory(root_ / "assets");
    gw::setDataDirectoryOverride(root_ / "data");
    // Reloaded only after the data folder is redirected, so that the preferences come from this
    // test's empty folder and not from an earlier one.
    gw::Preferences::reload();
    const char* locale = std::getenv("LC_ALL");
    // Copied into a string because the setenv call below may invalidate the pointer. An unset
    // variable stays nullopt, distinct from an empty one, so the destructor can unset it again.
    savedLocale_ = locale ? std::optional<std::string>(locale) : std::nullopt;
    ::setenv("LC_ALL", "en_US.UTF-8", 1);
    // In two_lines the file holds a backslash and an n, not a line break. The Russian table leaves
    // out two_lines and fmt, and the label test relies on the first gap.
    table("English", "Key,Text\nhello,Hello\ntwo_lines,One\\nTwo\nname,Gridwright\nfmt,{0} and {1}\n");
    table("Russian", "Key,Text\nhello,Привет\nname,Гридрайт\n");
  }
  ~Localization() override {
    if (savedLocale_)
      ::setenv("LC_ALL", savedLocale_->c_str(), 1);
    else
      ::unsetenv("LC_ALL");
    gw::Resources::setAssetsDirectory({});
    gw::setDataDirectoryOverride({});
    gw::setLogToStderr(true);
    fs::remove_all(root_);
  }

  // Replaces a table of the same name. Binary mode writes the bytes as given, which the CRLF test
  // needs, and the temporary stream closes the file before the call returns.
  void table(const std::string& language, const std::string& text) {
    std::ofstream(root_ / "assets" / "localization" / (language + ".csv"), std::ios::binary) << text;
  }

  // Key is set after the component is added but before any step, so a test must step the world
  // once before it reads the text.
  gw::Text& label(const std::string& key) {
    GameObject& object = panel("Label " + key, {0, 0, 400, 60});
    auto* text = object.addComponent<gw::Text>();
    object.addComponent<UILocalization>()->Key = key;
    return *text;
  }

  fs::path root_;
  std::optional<std::string> savedLocale_;
  gw::LogCapture log;
};

TEST_F(Localization, LooksUpKeysWithTheFixedAnswersForEmptyAndUnknownKeys) {
  LocalizationService* service = LocalizationService::Instance();
  ASSERT_NE(service, nullptr);
  EXPECT_EQ(service->Localization(), "English");
  EXPECT_EQ(service->GetTextByKey("hello"), "Hello");
  EXPECT_EQ(service->GetTextByKey(""), "[EMPTY]");
  EXPECT_EQ(service->GetTextByKey("nope"), "[ERROR KEY nope]");
  // The keys come in table order, not sorted: fmt is last although it would sort first.
  EXPECT_EQ(service->GetLocalizations(), (std::vector<std::string>{"hello", "two_lines", "name", "fmt"}));
  EXPECT_EQ(StringExtension::Translate("name"), "Gridwright");
}

TEST_F(Localization, StartsInTheStoredLanguageElseTheDevicesOne) {
  ::setenv("LC_ALL", "ru_RU.UTF-8", 1);
  EXPECT_EQ(LocalizationService::Instance()->Localization(), "Russian");
  // The language found from the device is also stored, so it counts as the choice from then on.
  EXPECT_EQ(gw::Preferences::getString("localization"), "Russian");
}

TEST_F(Localization, AStoredChoiceWinsOverTheDevice) {
  // The fixture's locale is English, so Russian can come only from this preference.
  gw::Preferences::setString("localization", "Russian");
  EXPECT_EQ(LocalizationService::Instance()->GetTextByKey("hello"), "Привет");
}

TEST_F(Localization, ALanguageWithoutTableFallsBackToEnglishAndKeepsTheRequestedName) {
  gw::Preferences::setString("localization", "German");
  LocalizationService* service = LocalizationService::Instance();
  EXPECT_EQ(service->Localization(), "English");
  EXPECT_EQ(service->GetTextByKey("hello"), "Hello");
  // The stored name survives the fallback, although the service itself reports English.
  EXPECT_EQ(gw::Preferences::getString("localization"), "German");
}

TEST_F(Localization, DuplicateKeysKeepTheirFirstTextAndAreLoggedEachTime) {
  table("English", "Key,Text,Extra\nk,first,second\nk,third\n,orphan\n");
  LocalizationService* service = LocalizationService::Instance();
  EXPECT_EQ(service->GetTextByKey("k"), "first");
  EXPECT_EQ(service->GetTextByKey("Key"), "[ERROR KEY Key]");  // the header is no row
  std::size_t duplicates = 0;
  // Each text column after the key counts as an entry: "first" is kept, then "second" on the same
  // row and "third" on the next each log one line, which makes two.
  for (const gw::LogEntry& e : log.entries()) duplicates += e.message == "Key k already exist";
  EXPECT_EQ(duplicates, 2u);
}

TEST_F(Localization, DamagedRowsAreSkippedByLineNumberAndTheRestLoads) {
  // A byte-order mark, CRLF lines, a row without text, a row of invalid UTF-8, an open quote.
  table("English", "\xEF\xBB\xBFKey,Text\r\nok,Fine\r\nbare\r\nbad,\xC3\x28\r\nopen,\"unterminated\r\nlast,End\r\n");
  LocalizationService* service = LocalizationService::Instance();
  EXPECT_EQ(service->GetTextByKey("ok"), "Fine");
  EXPECT_EQ(service->GetTextByKey("open"), "\"unterminated");
  EXPECT_EQ(service->GetTextByKey("last"), "End");
  EXPECT_EQ(service->GetTextByKey("bad"), "[ERROR KEY bad]");
  EXPECT_TRUE(log.contains("no usable text on line(s) 3, 4"));
}

TEST_F(Localization, LabelsShowTheirTextWithLineBreaksAndFollowEveryLanguageChange) {
  gw::Text& hello = label("hello");
  gw::Text& twoLines = label("two_lines");
  gw::Text& unknown = label("missing");
  t.step();
  EXPECT_EQ(hello.text(), "Hello");
  EXPECT_EQ(twoLines.text(), "One\nTwo");
  EXPECT_EQ(unknown.text(), "[ERROR KEY missing]");

  // There is no step after this call: the labels must already show the new language when it
  // returns.
  LocalizationService::Instance()->SetLocalization("Russian");
  EXPECT_EQ(hello.text(), "Привет");
  // A key missing from the Russian table gives the error text; it is not looked up in English.
  EXPECT_EQ(twoLines.text(), "[ERROR KEY two_lines]");
}

TEST_F(Localization, FormatLabelsInsertTheTextsOfTheirKeys) {
  GameObject& object = panel("Format", {0, 0, 400, 60});
  auto* text = object.addComponent<gw::Text>();
  auto* format = object.addComponent<UILocalizationKeys>();
  format->Key = "{1}: {0} {0} {{x}} {2}";
  // Each placeholder is listed once, in order of first appearance, so the second {0} is dropped.
  // The doubled braces around x are an escape and give no key.
  EXPECT_EQ(format->GetParceKeys(), (std::vector<std::string>{"{1}", "{0}", "{2}"}));
  format->Keys = {"hello"};
  // Grows Keys from one entry to three, one for each placeholder, and keeps "hello" in front.
  format->CreateLocalKeys();
  ASSERT_EQ(format->Keys.size(), 3u);
  format->Keys[1] = "name";
  format->Keys[2] = "";
  t.step();
  // The number in a placeholder is an index into Keys: {1} gives "name", {0} gives "hello" twice,
  // and {2} has an empty key and so gives [EMPTY].
  EXPECT_EQ(text->text(), "Gridwright: Hello Hello {x} [EMPTY]");
  format->Key = "{0} {3}";  // no text for {3}: kept as written
  format->Localize();
  EXPECT_EQ(text->text(), "Hello {3}");
}

TEST_F(Localization, TheLanguageTogglesSwitchEveryLabelAtOnce) {
  gw::Text& hello = label("hello");
  auto* menu = t.spawn("Languages").addComponent<LocolizeTest>();
  std::vector<gw::Toggle*> toggles;
  for (int i = 0; i < 3; ++i)
    toggles.push_back(panel("Toggle", {500.0f + 100.0f * static_cast<float>(i), 0, 80, 80}).addComponent<gw::Toggle>());
  menu->Localization1 = toggles[0];
  menu->Localization2 = toggles[1];
  menu->Localization3 = toggles[2];
  t.step();
  EXPECT_TRUE(toggles[0]->isOn());
  EXPECT_FALSE(toggles[1]->isOn());

  // The toggles are 80 wide and start at x 500, 600 and 700, so these clicks hit the middle of the
  // first and the second. The first is already on; the checks look at the state after the second
  // click.
  click({540, 40});
  click({640, 40});
  EXPECT_EQ(LocalizationService::Instance()->Localization(), "Russian");
  EXPECT_EQ(hello.text(), "Привет");
  EXPECT_EQ(gw::Preferences::getString("localization"), "Russian");
}

TEST(StringExtensionText, ParceNewLineTurnsBackslashNIntoLineBreaks) {
  EXPECT_EQ(StringExtension::ParceNewLine(""), "");
  EXPECT_EQ(StringExtension::ParceNewLine("a\\nb\\n"), "a\nb\n");
  // Other escapes stay as written, and a lone backslash at the end has no following character to
  // pair with.
  EXPECT_EQ(StringExtension::ParceNewLine("a\\tb\\"), "a\\tb\\");
}

}  // namespace
