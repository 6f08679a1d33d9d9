/*
 * Checks UTF-8 decoding with a table of byte sequences run through one parameterised test, then
 * stepping through text of mixed widths. Each row is given to both decode and isValid, so the two
 * have to agree on what is well formed. A malformed sequence gives the replacement character with
 * length 1, which lets a caller resume at the very next byte.
 */
#include <gtest/gtest.h>

#include "engine/platform/utf8.h"

namespace gw::test {
namespace {

struct DecodeCase {
  const char* name;
  std::string bytes;
  char32_t codepoint;
  std::size_t length;
  bool valid;
};

const DecodeCase kDecodeCases[] = {
    {"Ascii", "A", U'A', 1, true},
    {"Cyrillic", "\xD0\x96", U'Ж', 2, true},
    {"ThreeBytes", "\xE2\x82\xAC", U'€', 3, true},
    {"FourBytes", "\xF0\x9F\x99\x82", U'\U0001F642', 4, true},
    {"LoneContinuation", "\x80", utf8::kReplacementCharacter, 1, false},
    {"Truncated", "\xD0", utf8::kReplacementCharacter, 1, false},
    {"OverlongSlash", "\xC0\xAF", utf8::kReplacementCharacter, 1, false},
    {"OverlongThreeBytes", "\xE0\x80\xAF", utf8::kReplacementCharacter, 1, false},
    {"Surrogate", "\xED\xA0\x80", utf8::kReplacementCharacter, 1, false},
    {"BeyondUnicode", "\xF4\x90\x80\x80", utf8::kReplacementCharacter, 1, false},
    {"BrokenContinuation", "\xE2\x82\x41", utf8::kReplacementCharacter, 1, false},
};

class Utf8Decode : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(Utf8Decode, DecodesStrictly) {
  const utf8::Decoded d = utf8::decode(GetParam().bytes, 0);
  EXPECT_EQ(d.codepoint, GetParam().codepoint);
  EXPECT_EQ(d.length, GetParam().length);
  EXPECT_EQ(d.valid, GetParam().valid);
  EXPECT_EQ(utf8::isValid(GetParam().bytes), GetParam().valid);
}

// The row name becomes part of the test name, so it must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(Sequences, Utf8Decode, ::testing::ValuesIn(kDecodeCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Utf8, StepsByCodePoint) {
  // The characters take 1, 2, 3, 4 and 1 bytes, 11 in all. Code point 2 therefore starts at 1 + 2
  // = 3 and code point 4 at 10, while index 9 is past the end and stops at the size.
  const std::string text = "aЖ€\U0001F642b";
  EXPECT_EQ(utf8::codepointCount(text), 5u);
  EXPECT_EQ(utf8::byteOffset(text, 2), 3u);
  EXPECT_EQ(utf8::byteOffset(text, 4), 10u);
  EXPECT_EQ(utf8::byteOffset(text, 9), text.size());
  // The literal is split because b is a hex digit and would otherwise be read as part of the
  // escape.
  EXPECT_EQ(utf8::decodeAll("a\xFF"
                            "b"),
            (std::u32string{U'a', utf8::kReplacementCharacter, U'b'}));
}

}  // namespace
}  // namespace gw::test
