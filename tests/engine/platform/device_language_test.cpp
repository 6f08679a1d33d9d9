/*
 * Checks how a locale string becomes a language name and which environment variable supplies that
 * string. The first test feeds strings straight to languageFromLocale; the second sets the
 * variables and asks deviceLanguage.
 */
#include "engine/platform/device_language.h"

#include <gtest/gtest.h>

#include "tests/engine/platform/platform_test_support.h"

namespace gw {
namespace {

// The language code alone decides, in either case and with "-" or "_" as separator; encoding and
// modifier are ignored. Chinese is the exception, where script or region picks the variant: TW, HK
// and Hant are traditional, CN, SG, Hans and plain zh are not. C, POSIX and an empty string count
// as English, and an unlisted code gives "Unknown".
TEST(DeviceLanguageTest, LocalesMapToLanguageNames) {
  struct Case {
    const char* locale;
    const char* language;
  };
  const Case cases[] = {
      {"en_US.UTF-8", "English"},
      {"ru_RU.UTF-8", "Russian"},
      {"fr_FR", "French"},
      {"de_AT.ISO-8859-1", "German"},
      {"es", "Spanish"},
      {"it_IT@euro", "Italian"},
      {"pt_BR.UTF-8", "Portuguese"},
      {"ja_JP.eucJP", "Japanese"},
      {"ko_KR", "Korean"},
      {"uk_UA.UTF-8", "Ukrainian"},
      {"pl_PL", "Polish"},
      {"tr_TR", "Turkish"},
      {"nl_BE", "Dutch"},
      {"sv_SE", "Swedish"},
      {"fi_FI", "Finnish"},
      {"cs_CZ", "Czech"},
      {"nb_NO", "Norwegian"},
      {"sr_RS@latin", "SerboCroatian"},
      {"zh_CN.UTF-8", "Chinese"},
      {"zh_SG", "Chinese"},
      {"zh_Hans", "Chinese"},
      {"zh", "Chinese"},
      {"zh_TW.UTF-8", "ChineseTraditional"},
      {"zh_HK", "ChineseTraditional"},
      {"zh_Hant_TW", "ChineseTraditional"},
      {"zh-Hant", "ChineseTraditional"},
      {"pt-BR", "Portuguese"},
      {"EN_gb", "English"},
      {"C", "English"},
      {"C.UTF-8", "English"},
      {"POSIX", "English"},
      {"", "English"},
      {"xx_YY", "Unknown"},
      {"tlh", "Unknown"},
  };
  for (const Case& c : cases) EXPECT_EQ(languageFromLocale(c.locale), c.language) << c.locale;
}

// LC_ALL goes before LC_MESSAGES, and that before LANG. An empty variable is skipped like an unset
// one, and with none left the answer is English.
TEST(DeviceLanguageTest, ReadsTheFirstNonEmptyLocaleVariable) {
  struct Case {
    std::optional<std::string> lcAll, lcMessages, lang;
    const char* language;
  };
  const Case cases[] = {
      {"fr_FR", "de_DE", "ru_RU", "French"},
      {"", "de_DE", "ru_RU", "German"},
      {std::nullopt, std::nullopt, "ru_RU", "Russian"},
      {std::nullopt, "", "", "English"},
  };
  for (const Case& c : cases) {
    test::ScopedEnvironmentVariable lcAll("LC_ALL", c.lcAll);
    test::ScopedEnvironmentVariable lcMessages("LC_MESSAGES", c.lcMessages);
    test::ScopedEnvironmentVariable lang("LANG", c.lang);
    EXPECT_EQ(deviceLanguage(), c.language) << c.language;
  }
}

}  // namespace
}  // namespace gw
