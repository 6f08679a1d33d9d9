/*
 * Looks keys up through the localization service and turns written line breaks into real ones.
 */
#include "game/localization/string_extension.h"

#include "game/localization/localization_service.h"

std::string StringExtension::Translate(std::string_view text) {
  LocalizationService* service = LocalizationService::Instance();
  return service ? service->GetTextByKey(text) : std::string(text);
}

// Checks IsLive first, so unlike Translate it does not bring the service into being.
std::string StringExtension::TranslateOr(std::string_view key, std::string_view fallback) {
  const LocalizationService* service = LocalizationService::IsLive() ? LocalizationService::Instance() : nullptr;
  return service && service->HasKey(key) ? service->GetTextByKey(key) : std::string(fallback);
}

std::string StringExtension::ParceNewLine(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    // The length check keeps a backslash at the very end as an ordinary character; the four
    // characters a, \, n, b come out as three.
    if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
      out += '\n';
      ++i;
    } else {
      out += text[i];
    }
  }
  return out;
}
