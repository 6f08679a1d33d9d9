/*
 * Builds the line the player reads from a message: the translated or English wording, with the
 * reason and the displayed name put into its placeholders.
 */
#include "game/persistence/save_messages.h"

#include <algorithm>

#include "game/localization/string_extension.h"

namespace save_messages {
namespace {

void fill(std::string& text, std::string_view placeholder, std::string_view value) {
  // The search resumes after the inserted value, so a save called "{0}" is not expanded again: in
  // "Saved {0}." it goes in at 6 and the search continues at 9.
  for (std::size_t at = text.find(placeholder); at != std::string::npos; at = text.find(placeholder, at + value.size()))
    text.replace(at, placeholder.size(), value);
}

}  // namespace

std::string text(const SaveMessage& message, std::string_view name, std::string_view reason) {
  std::string text = StringExtension::TranslateOr(message.key, message.english);
  // The reason first: a name may itself hold "{1}", a reason never holds "{0}".
  fill(text, "{1}", reason);
  fill(text, "{0}", shownName(name));
  return text;
}

std::string text(const SaveMessage& message, std::string_view name, const SaveMessage& reason) {
  return text(message, name, text(reason));
}

std::string shownName(std::string_view name) {
  std::string shown(name);
  std::replace(shown.begin(), shown.end(), '_', ' ');
  return shown;
}

}  // namespace save_messages
