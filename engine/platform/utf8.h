// UTF-8 as the engine handles it: strict decoding (no overlong forms, surrogates or values past
// U+10FFFF), validation, and stepping through text by code point. Plain functions on views;
// nothing here allocates except the functions that return new text.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace gw::utf8 {

inline constexpr char32_t kReplacementCharacter = 0xFFFD;

struct Decoded {
  char32_t codepoint = kReplacementCharacter;
  std::size_t length = 1;  // bytes consumed; 1 for an invalid byte, so decoding always advances
  bool valid = false;
};

// The code point that starts at text[offset] (offset < text.size()).
Decoded decode(std::string_view text, std::size_t offset);
bool isValid(std::string_view text);
// Invalid bytes become U+FFFD, one per byte.
std::u32string decodeAll(std::string_view text);

// For valid text: the number of code points, and the byte offset of code point `index`
// (the end of the text when index is past it).
std::size_t codepointCount(std::string_view text);
std::size_t byteOffset(std::string_view text, std::size_t index);

}  // namespace gw::utf8
