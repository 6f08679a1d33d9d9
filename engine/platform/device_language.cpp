/*
 * Turns a POSIX or BCP 47 locale string into an English language name. deviceLanguage picks the
 * environment variable and passes its value to languageFromLocale, which splits it into lower-case
 * subtags and looks the first one up in a fixed table. Chinese bypasses the table, because its
 * name also depends on the subtags that follow.
 */
#include "engine/platform/device_language.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <vector>

#include "engine/platform/ascii.h"

namespace gw {
namespace {

// Codes are compared with subtags already in lower case, so an entry with a capital letter would
// never match.
struct LanguageName {
  std::string_view code;
  std::string_view name;
};

// ISO 639 codes, including the retired ones (iw, in) some systems still report.
constexpr std::array kLanguages = std::to_array<LanguageName>({
    {"af", "Afrikaans"},     {"ar", "Arabic"},        {"be", "Belarusian"},    {"bg", "Bulgarian"},
    {"bs", "SerboCroatian"}, {"ca", "Catalan"},       {"cs", "Czech"},         {"da", "Danish"},
    {"de", "German"},        {"el", "Greek"},         {"en", "English"},       {"es", "Spanish"},
    {"et", "Estonian"},      {"eu", "Basque"},        {"fi", "Finnish"},       {"fo", "Faroese"},
    {"fr", "French"},        {"he", "Hebrew"},        {"hi", "Hindi"},         {"hr", "SerboCroatian"},
    {"hu", "Hungarian"},     {"id", "Indonesian"},    {"in", "Indonesian"},    {"is", "Icelandic"},
    {"it", "Italian"},       {"iw", "Hebrew"},        {"ja", "Japanese"},      {"ko", "Korean"},
    {"lt", "Lithuanian"},    {"lv", "Latvian"},       {"nb", "Norwegian"},     {"nl", "Dutch"},
    {"nn", "Norwegian"},     {"no", "Norwegian"},     {"pl", "Polish"},        {"pt", "Portuguese"},
    {"ro", "Romanian"},      {"ru", "Russian"},       {"sh", "SerboCroatian"}, {"sk", "Slovak"},
    {"sl", "Slovenian"},     {"sr", "SerboCroatian"}, {"sv", "Swedish"},       {"th", "Thai"},
    {"tr", "Turkish"},       {"uk", "Ukrainian"},     {"vi", "Vietnamese"},
});

// Script or region subtags that mean traditional characters.
constexpr std::array<std::string_view, 4> kTraditionalChineseSubtags = {"hant", "tw", "hk", "mo"};

// "zh_Hant_TW.UTF-8@x" -> {"zh", "hant", "tw"}: the codeset and modifier say nothing about the
// language, and '-' separates subtags in the BCP 47 spelling some systems use.
std::vector<std::string> localeSubtags(std::string_view locale) {
  // With neither mark present the search gives npos, and substr then keeps the whole text.
  locale = locale.substr(0, locale.find_first_of(".@"));
  std::vector<std::string> subtags;
  while (!locale.empty()) {
    const std::size_t separator = locale.find_first_of("_-");
    subtags.push_back(lowerAscii(locale.substr(0, separator)));
    if (separator == std::string_view::npos) break;
    locale.remove_prefix(separator + 1);
  }
  // An empty locale gives no subtags at all, while "_US" gives an empty first one; the caller has
  // to allow for both.
  return subtags;
}

// Needs at least one subtag, since the search starts after the language code. "zh_TW" and
// "zh-Hant-HK" are traditional; "zh" and "zh_CN" are not.
std::string chineseName(const std::vector<std::string>& subtags) {
  const bool traditional = std::any_of(subtags.begin() + 1, subtags.end(), [](const std::string& subtag) {
    return std::find(kTraditionalChineseSubtags.begin(), kTraditionalChineseSubtags.end(), subtag) !=
           kTraditionalChineseSubtags.end();
  });
  return traditional ? "ChineseTraditional" : "Chinese";
}

}  // namespace

std::string languageFromLocale(std::string_view locale) {
  const std::vector<std::string> subtags = localeSubtags(locale);
  // The emptiness test must come first, as the others read subtags[0]. "C.UTF-8" arrives here as
  // "c" because the codeset is already cut off.
  if (subtags.empty() || subtags[0].empty() || subtags[0] == "c" || subtags[0] == "posix") return "English";
  const std::string& code = subtags[0];
  if (code == "zh") return chineseName(subtags);
  const auto* found = std::find_if(kLanguages.begin(), kLanguages.end(),
                                   [&](const LanguageName& language) { return language.code == code; });
  return found == kLanguages.end() ? "Unknown" : std::string(found->name);
}

std::string deviceLanguage() {
  // The order is the POSIX precedence: LC_ALL overrides the category's own variable, and LANG is
  // the fallback. A variable set to an empty string counts as unset.
  for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(variable);
    if (value && *value) return languageFromLocale(value);
  }
  return languageFromLocale("");
}

}  // namespace gw
