/*
 * Builds a player message from its translation, or its English fallback, by filling in the
 * placeholders.
 */
#include "game/persistence/save_messages.h"

#include "game/localization/string_extension.h"

namespace save_messages {
namespace {

void fill(std::string& text, std::string_view placeholder, std::string_view value) {
  // The search resumes after the inserted value; otherwise a save named {0} would be replaced
  // forever.
  for (std::size_t at = text.find(placeholder); at != std::string::npos; at = text.find(placeholder, at + value.size()))
    text.replace(at, placeholder.size(), value);
}

}  // namespace

std::string text(const SaveMessage& message, std::string_view name, std::string_view detail) {
  std::string text = StringExtension::TranslateOr(message.key, message.english);
  fill(text, "{0}", name);
  fill(text, "{1}", detail);
  return text;
}

}  // namespace save_messages
