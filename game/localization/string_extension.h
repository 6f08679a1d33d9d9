#pragma once
#include <string>
#include <string_view>

struct StringExtension {
  // The text of `text` as a key in the current language.
  static std::string Translate(std::string_view text);
  // The text of `key`, or `fallback` when the table has no such key (or there is no service).
  static std::string TranslateOr(std::string_view key, std::string_view fallback);
  // Tables write a line break as the two characters \ and n; labels show a real one.
  static std::string ParceNewLine(std::string_view text);
};
