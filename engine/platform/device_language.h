// The device's language as a language name in English ("English", "Russian", "Chinese",
// "ChineseTraditional", ... or "Unknown"), read from the POSIX locale. Stateless.
#pragma once

#include <string>
#include <string_view>

namespace gw {

// The first non-empty of $LC_ALL, $LC_MESSAGES and $LANG, named by languageFromLocale.
std::string deviceLanguage();

// A locale such as "pt_BR.UTF-8", "zh_TW", "sr@latin" or "de-AT" to a language name. "C",
// "POSIX" and "" are English; a language missing from the table is "Unknown".
std::string languageFromLocale(std::string_view locale);

}  // namespace gw
