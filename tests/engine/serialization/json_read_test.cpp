// Reading: defaults and unknown keys, number conversion, and every way a text can be refused.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <bit>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/serialization/json.h"
#include "tests/engine/serialization/save_shaped_records.h"

namespace gw::json::test {
namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;

// Feeds short JSON texts to read() and checks the ok flag, the error wording and the fields left
// in the record. The local records list their members through visitFields, which pairs a key with
// a member; ContainerRecord, from the shared header, supplies the nested cases. read() fills a
// record that already exists and leaves members absent from the text as they were, so tests that
// loop over texts build a new record per text when they look at its fields. Error strings are
// compared literally, in full or in part, so rewording a message breaks tests. Near the end
// nlohmann's own parser serves as the reference for what is accepted.
struct WithDefaults {
  int32_t count = 7;
  std::string label = "unnamed";
  Vec3 offset{1, 2, 3};
  std::vector<int32_t> list{4, 5};
  float scale = 1.5f;

  // The quoted names are the JSON keys the texts must use; renaming a member without its string
  // changes nothing for the reader, while renaming the string does.
  template <class V>
  void visitFields(V& v) {
    v("count", count);
    v("label", label);
    v("offset", offset);
    v("list", list);
    v("scale", scale);
  }
  // Compares member by member, so one EXPECT_EQ also catches a member that changed although the
  // text did not name it.
  friend bool operator==(const WithDefaults&, const WithDefaults&) = default;
};

// Holds one member per number type under test, so the same digits can be accepted for one key and
// refused for another.
struct Widths {
  uint8_t u8 = 0;
  int16_t i16 = 0;
  int64_t i64 = 0;
  uint64_t u64 = 0;
  float f = 0;
  double d = 0;

  template <class V>
  void visitFields(V& v) {
    v("u8", u8);
    v("i16", i16);
    v("i64", i64);
    v("u64", u64);
    v("f", f);
    v("d", d);
  }
};

// The three reads share one record on purpose: the later ones start from what the earlier ones
// left behind.
TEST(JsonRead, MissingKeysKeepDefaultsAndAListInTheTextReplacesTheOldOne) {
  WithDefaults record;
  // The offset object names y alone, so the default {1, 2, 3} becomes {1, -2, 3}: merging works
  // inside nested records too, not just at the top.
  ASSERT_TRUE(read(R"({"count": 1, "offset": {"y": -2}})", record).ok);
  EXPECT_EQ(record, (WithDefaults{.count = 1, .offset = {1, -2, 3}}));

  // The list still holds its default {4, 5} here. Appending would give {4, 5, 9} and overwriting
  // by index {9, 5}; the expected result is {9}.
  ASSERT_TRUE(read(R"({"list": [9]})", record).ok);
  EXPECT_EQ(record.list, std::vector<int32_t>{9});
  // An empty array is not the same as a missing key: it clears the list, where leaving the key out
  // would keep {9}.
  ASSERT_TRUE(read(R"({"list": []})", record).ok);
  EXPECT_TRUE(record.list.empty());
}

TEST(JsonRead, UnknownKeysAreIgnoredAtAnyDepth) {
  // Unknown values sit before, between and after known keys, so a skip that stops too early or too
  // late would damage the next known member. The 1.5e300 is beyond a float but fits a double, and
  // being skipped it meets no member's range.
  const char* text = R"({
    "version": {"major": 2, "tags": ["a", {"deep": [null, [1.5e300], {}]}]},
    "GroupList": [
      {
        "gPosition": {"x": 1, "w": {"nested": null}, "y": 2},
        "later": null,
        "gParts": [{"Id": "Cube", "colour": "red", "piId": 9, "itr": {"extra": [[]]}}]
      }
    ],
    "trailer": [[[[]]]]
  })";
  ContainerRecord record;
  const JsonReadResult result = read(text, record);
  ASSERT_TRUE(result.ok) << result.error;
  ASSERT_EQ(record.GroupList.size(), 1u);
  // The unknown w lies between x and y; y must still arrive, and z, absent from the text, keeps
  // its 0.
  EXPECT_EQ(record.GroupList[0].gPosition, (Vec3{1, 2, 0}));
  ASSERT_EQ(record.GroupList[0].gParts.size(), 1u);
  EXPECT_EQ(record.GroupList[0].gParts[0].Id, "Cube");
  EXPECT_EQ(record.GroupList[0].gParts[0].piId, 9);
  // An optional equals a plain value only when it is filled, so this also proves that an itr
  // object with nothing but unknown keys still creates the record, with its defaults.
  EXPECT_EQ(record.GroupList[0].gParts[0].itr, InteractRecord{});
}

TEST(JsonRead, IntegersFitEveryWidthToItsLimits) {
  Widths record;
  // The lowest i64 has a magnitude one above INT64_MAX, so it cannot be read as a positive int64_t
  // and then negated. The u64 value does not fit a signed 64-bit integer at all.
  const JsonReadResult result =
      read(R"({"u8": 255, "i16": -32768, "i64": -9223372036854775808, "u64": 18446744073709551615})", record);
  ASSERT_TRUE(result.ok) << result.error;
  EXPECT_EQ(record.u8, 255);
  EXPECT_EQ(record.i16, -32768);
  EXPECT_EQ(record.i64, INT64_MIN);
  EXPECT_EQ(record.u64, UINT64_MAX);
}

// Rounding twice can give a different float. The first text lies just above 1 + 2^-24, but as a
// double it becomes exactly that midpoint, and the tie would then go to 1.0f instead of the next
// float up. The integer rows check the same for values without a fraction: above 2^24 floats are 2
// apart, so 16777217 is a tie between 16777216 and 16777218.
TEST(JsonRead, FloatsAreRoundedOnceFromTheTextOrFromAnInteger) {
  const struct {
    const char* number;
    float expected;
  } cases[] = {
      // Halfway between 1 and the next float once rounded to double first; just above it here.
      {"1.0000000596046448", 0x1.000002p0f},
      {"16777217", 16777216.0f},  // integer tie goes to even
      {"16777219", 16777220.0f},
      {"-0.0", -0.0f},
      {"0", 0.0f},
      {"-2147483649", -2147483648.0f},
      {"18446744073709551615", 18446744073709551616.0f},
      {"3.4028235e38", 3.4028235e38f},
      {"1.4e-45", 1e-45f},
  };
  for (const auto& c : cases) {
    Widths record;
    // The std::string comes first so that + joins text; two plain character pointers could not be
    // added.
    const JsonReadResult result = read(std::string(R"({"f": )") + c.number + "}", record);
    ASSERT_TRUE(result.ok) << c.number << ": " << result.error;
    // Comparing bits tells -0.0f from 0.0f, which == treats as equal.
    EXPECT_EQ(std::bit_cast<uint32_t>(record.f), std::bit_cast<uint32_t>(c.expected)) << c.number;
  }
}

// A path joins member names with dots and gives array positions from zero in brackets, so the
// third group is GroupList[2]. Problems with the root value have no path and say "at the top
// level" instead.
TEST(JsonRead, FailuresNameThePathAndTheProblem) {
  const struct {
    const char* text;
    // The start of the expected message. Several rows stop after "is out of range" and leave the
    // limits that follow unchecked; one int32 row spells them out.
    const char* error;
  } cases[] = {
      {R"({"GroupList": [{}, {}, {"gParts": [{"piId": "7"}]}]})",
       "GroupList[2].gParts[0].piId: expected an integer, got a string"},
      {R"({"GroupList": [{"gParts": [{"piId": 1.5}]}]})", "GroupList[0].gParts[0].piId: expected an integer, got 1.5"},
      {R"({"GroupList": [{"gParts": [{"piId": 1e3}]}]})", "GroupList[0].gParts[0].piId: expected an integer, got 1e3"},
      {R"({"GroupList": [{"gParts": [{"piId": 2147483648}]}]})",
       "GroupList[0].gParts[0].piId: integer 2147483648 is out of range -2147483648 to 2147483647"},
      {R"({"GroupList": [{"gParts": [{"piId": -2147483649}]}]})",
       "GroupList[0].gParts[0].piId: integer -2147483649 is out of range"},
      {R"({"GroupList": [{"gParts": [{"piId": 123456789012345678901234567890}]}]})",
       "GroupList[0].gParts[0].piId: integer 123456789012345678901234567890 is out of range"},
      {R"({"GroupList": [{"gParts": [{"piId": null}]}]})",
       "GroupList[0].gParts[0].piId: expected an integer, got null"},
      {R"({"GroupList": [{"gParts": [{"Id": null}]}]})", "GroupList[0].gParts[0].Id: expected a string, got null"},
      {R"({"GroupList": [{"gParts": [{"Id": 12}]}]})", "GroupList[0].gParts[0].Id: expected a string, got 12"},
      {R"({"GroupList": [{"gParts": [{"bearing": [{"inverse": 1}]}]}]})",
       "GroupList[0].gParts[0].bearing[0].inverse: expected a boolean, got 1"},
      {R"({"GroupList": [{"gParts": [{"itr": {"cfgType": 4294967296}}]}]})",
       "GroupList[0].gParts[0].itr.cfgType: integer 4294967296 is out of range"},
      {R"({"GroupList": [{"gParts": [{"itr": null}]}]})", "GroupList[0].gParts[0].itr: expected an object, got null"},
      {R"({"GroupList": [{"gParts": [{"itr": {"con": {"outputsIdx": [1, true]}}}]}]})",
       "GroupList[0].gParts[0].itr.con.outputsIdx[1]: expected an integer, got true"},
      {R"({"GroupList": [{"gPosition": [1, 2, 3]}]})", "GroupList[0].gPosition: expected an object, got an array"},
      {R"({"GroupList": [{"gPosition": {"x": "1"}}]})", "GroupList[0].gPosition.x: expected a number, got a string"},
      {R"({"GroupList": [{"gPosition": {"x": 1e39}}]})",
       "GroupList[0].gPosition.x: number 1e39 is out of range of a 32-bit float"},
      {R"({"GroupList": [{"gPosition": {"x": 1e-46}}]})",  // non-zero, but rounds to zero
       "GroupList[0].gPosition.x: number 1e-46 is out of range of a 32-bit float"},
      {R"({"GroupList": {}})", "GroupList: expected an array, got an object"},
      {R"({"GroupList": null})", "GroupList: expected an array, got null"},
      {"[]", "expected an object, got an array at the top level"},
      {"5", "expected an object, got 5 at the top level"},
  };
  for (const auto& c : cases) {
    ContainerRecord record;
    const JsonReadResult result = read(c.text, record);
    EXPECT_FALSE(result.ok) << c.text;
    // Numbers are quoted as the text spells them: 1e3 is refused for an integer member although
    // its value is whole, and the 30-digit integer appears with its digits intact.
    EXPECT_THAT(result.error, StartsWith(c.error)) << c.text;
  }
}

// Each text is just outside its type. Plain narrowing would turn 256 into 0 and -1 into 255 for
// u8, and -1 into the largest u64, so these must fail rather than wrap.
TEST(JsonRead, NarrowIntegersRefuseValuesBeyondTheirRange) {
  const char* const texts[] = {R"({"u8": 256})",    R"({"u8": -1})",
                               R"({"i16": 32768})", R"({"i64": 9223372036854775808})",
                               R"({"u64": -1})",    R"({"u64": 18446744073709551616})"};
  for (const char* text : texts) {
    Widths record;
    const JsonReadResult result = read(text, record);
    EXPECT_FALSE(result.ok) << text;
    EXPECT_THAT(result.error, HasSubstr("is out of range")) << text;
  }
}

TEST(JsonRead, InvalidJsonReportsTheParsersPosition) {
  const struct {
    const char* text;
    // A part of the message: a position where the row checks one, otherwise a phrase. In the first
    // row the stray brace is the 16th character, after 15 characters of valid text.
    const char* where;
  } cases[] = {
      {R"({"GroupList": [})", "line 1, column 16"},
      {"{\n  \"GroupList\": [],\n  oops\n}", "line 3, column 3"},
      {R"({"GroupList": []} trailing)", "expected end of input"},
      {"{\"Id\": \"\xFF\"}", "line 1, column 9"},
      {R"({"GroupList": [1e999]})", "number overflow"},
  };
  for (const auto& c : cases) {
    ContainerRecord record;
    const JsonReadResult result = read(c.text, record);
    EXPECT_FALSE(result.ok) << c.text;
    // The 1e999 row stands where a group object is expected, yet the overflow of the number is
    // what gets told.
    EXPECT_THAT(result.error, HasSubstr(c.where)) << c.text;
    // nlohmann's exception texts start with a bracketed tag of this form; the reader's error must
    // not begin with it.
    EXPECT_THAT(result.error, ::testing::Not(StartsWith("[json.exception"))) << result.error;
  }
}

TEST(JsonRead, EmptyTextIsNoRecordButAByteOrderMarkIsTolerated) {
  // Blank means no characters, whitespace alone, or a byte-order mark with or without whitespace
  // after it; all four give the same message.
  for (const char* text : {"", "  \n\t\r\n", "\xEF\xBB\xBF", "\xEF\xBB\xBF \n"}) {
    ContainerRecord record;
    const JsonReadResult result = read(text, record);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.error, "empty text");
  }
  ContainerRecord record;
  const JsonReadResult result = read("\xEF\xBB\xBF{\"GroupList\": [{}]}", record);
  ASSERT_TRUE(result.ok) << result.error;
  EXPECT_EQ(record.GroupList.size(), 1u);
}

TEST(JsonRead, NestingBeyondTheDepthLimitIsRefusedEvenInsideUnknownKeys) {
  // The root object counts as level 1. In the first text the two arrays are levels 2 and 3, which
  // just fits; the third array of the next text would be level 4.
  const JsonReadLimits limits{.maxDepth = 3};
  ContainerRecord record;
  EXPECT_TRUE(read(R"({"unknown": [[1]]})", record, limits).ok);
  const JsonReadResult deep = read(R"({"unknown": [[[1]]]})", record, limits);
  EXPECT_FALSE(deep.ok);
  EXPECT_EQ(deep.error, "unknown[0][0]: nested deeper than 3 levels");

  // Known members count the same way: root 1, GroupList 2, its element 3, so the gParts array is
  // the one refused, and the path ends there.
  const JsonReadResult known = read(R"({"GroupList": [{"gParts": [{}]}]})", record, limits);
  EXPECT_EQ(known.error, "GroupList[0].gParts: nested deeper than 3 levels");
}

// The elements of all arrays count together; those of a skipped array make nothing and do not.
TEST(JsonRead, ElementsBeyondTheBoundAreRefusedWhereTheyStart) {
  const JsonReadLimits limits{.maxElements = 3};
  ContainerRecord record;
  // Exactly three count here: GroupList[0], its one part and GroupList[1]. The four numbers under
  // unknown add nothing.
  EXPECT_TRUE(read(R"({"GroupList": [{"gParts": [{}]}, {}], "unknown": [1, 2, 3, 4]})", record, limits).ok);
  // Elements count in text order: GroupList[0], its two parts, then GroupList[1] as the fourth.
  // The error therefore names the outer array, although that array holds just two.
  const JsonReadResult over = read(R"({"GroupList": [{"gParts": [{}, {}]}, {}]})", record, limits);
  EXPECT_FALSE(over.ok);
  EXPECT_EQ(over.error, "GroupList[1]: more than 3 array elements");
}

TEST(JsonRead, HundredThousandOpenBracketsAreRefusedWithoutOverflowingTheStack) {
  const std::string brackets(100000, '[');
  ContainerRecord record;
  // The reason is left open, because a root array is already refused for not being an object.
  EXPECT_FALSE(read(brackets, record).ok);

  // Both ways of nesting are tried under an unknown key. The texts are not closed either, so the
  // depth limit, here the default of 64, has to stop the read long before the end is reached.
  for (const char* opener : {"[", "{\"a\":"}) {
    std::string text = R"({"unknown":)";
    for (int i = 0; i < 100000; ++i) text += opener;
    const JsonReadResult result = read(text, record);
    EXPECT_FALSE(result.ok);
    EXPECT_THAT(result.error, HasSubstr("nested deeper than 64 levels"));
  }
}

TEST(JsonRead, TextOverTheSizeLimitIsRefusedBeforeParsing) {
  ContainerRecord record;
  // The text is 17 bytes long, one over the limit, and would otherwise read without error.
  const JsonReadResult small = read(R"({"GroupList": []})", record, {.maxTextBytes = 16});
  EXPECT_FALSE(small.ok);
  EXPECT_EQ(small.error, "text of 17 bytes is over the limit of 16 bytes");

  // Over the default limit but blank: the size is checked first.
  const std::string huge(16 * 1024 * 1024 + 1, ' ');
  // Were blankness tested first, the answer would be "empty text".
  EXPECT_THAT(read(huge, record).error, HasSubstr("over the limit of 16777216 bytes"));
}

// U+FEFF in UTF-8, three bytes; its size is what gets cut from the front below.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Has no member called skip, so values under that key in the texts below go through the skipping
// path, while label and d are converted and stored.
struct LabelAndNumber {
  std::string label;
  double d = 0;
  template <class V>
  void visitFields(V& v) {
    v("label", label);
    v("d", d);
  }
};

// Whatever the reader takes or refuses, and every value it takes, is as nlohmann has it: strings
// with every escape and UTF-8 form, numbers up to the double's end, and the syntax around them.
TEST(JsonRead, TextsReadOrFailAsNlohmannParsesThem) {
  // These are whole JSON values, quotes included, which is why bare words can stand among them.
  // The first four are valid. The rest break one rule each: lone surrogates, bad or short escapes,
  // a raw control character, malformed UTF-8, a missing closing quote, misspelled literals.
  const std::string labels[] = {R"("plain")",
                                R"("tab\tquote\"slash\/back\\\b\f\n\r")",
                                R"("\u00e9\ud83d\ude00\u0000")",
                                "\"\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80\x7F\"",
                                R"("\ud83d")",
                                R"("\ude00")",
                                R"("\x")",
                                R"("\u12")",
                                "\"\x01\"",
                                "\"\xC0\x80\"",
                                "\"\xED\xA0\x80\"",
                                "\"\xF4\x90\x80\x80\"",
                                "\"\xE2\x82\"",
                                "\"open",
                                "tru",
                                "truex",
                                "nul"};
  // The values crowd the edge of a double: 1.7976931348623157e308 is the largest one, while the
  // next row rounds past it. 0.5e308 fits and 0.5e309 does not, so the exponent alone cannot
  // decide. Integers beyond 64 bits must still arrive as doubles. From 01 on, the rows break the
  // number grammar.
  const std::string numbers[] = {"0",
                                 "-0",
                                 "7",
                                 "-7",
                                 "2e-3",
                                 "1E+2",
                                 "1e308",
                                 "0.5e308",
                                 "1.7976931348623157e308",
                                 "1.7976931348623159e308",
                                 "0.5e309",
                                 "-9223372036854775809",
                                 "18446744073709551616",
                                 "1" + std::string(400, '0'),
                                 "01",
                                 "-01",
                                 "1.",
                                 ".5",
                                 "-",
                                 "+1",
                                 "1e",
                                 "1e+",
                                 "0x10",
                                 "1.5.5"};
  // Mostly punctuation faults around a skipped value, to show that skipping still checks syntax.
  // The repeated marks test how many are accepted: one by the reader and one by nlohmann, so a
  // third is an error.
  const std::string shapes[] = {R"({"skip": [1, {"a": null}, true, false, [], {}]})",
                                R"({"skip": [1,]})",
                                R"({"skip": {"a": 1,}})",
                                R"({"skip" 1})",
                                R"({"skip": 1 "d": 2})",
                                R"({"skip": [1 2]})",
                                R"({"skip": {1: 2}})",
                                R"({"skip": [}})",
                                R"({"skip": 1})",
                                R"({"skip": 1}})",
                                R"({"skip": 1} {})",
                                " \t\r\n{ \"skip\" : [ ] , \"d\" : 1 } \n",
                                "\xEF\xBB\xBF\xEF\xBB\xBF{}",
                                "\xEF\xBB\xBF\xEF\xBB\xBF\xEF\xBB\xBF{}",
                                "\xEF\xBB{}"};
  std::vector<std::string> texts;
  for (const std::string& label : labels) texts.push_back(R"({"label": )" + label + "}");
  for (const std::string& number : numbers) texts.push_back(R"({"d": )" + number + "}");
  for (const std::string& shape : shapes) texts.push_back(shape);
  // The explicit length of 12 keeps the trailing zero byte, which a string built from the bare
  // literal would lose.
  texts.push_back(std::string("{\"skip\": 1}\0", 12));
  for (const std::string& text : texts) {
    // The reader skips a byte-order mark of its own before nlohmann's.
    const std::string_view afterMark = std::string_view(text).starts_with(kByteOrderMark)
                                           ? std::string_view(text).substr(kByteOrderMark.size())
                                           : std::string_view(text);
    // With exceptions turned off, a failed parse returns a discarded value instead of throwing.
    const nlohmann::json parsed = nlohmann::json::parse(afterMark, nullptr, false);
    LabelAndNumber record;
    const JsonReadResult result = read(text, record);
    ASSERT_EQ(result.ok, !parsed.is_discarded()) << text << ": " << result.error;
    // Both sides refused the text, so there are no values to compare.
    if (!result.ok) continue;
    // A text holds just some of the keys, and looking up a missing one in nlohmann's value is not
    // an option without this check.
    if (parsed.contains("label")) {
      EXPECT_EQ(record.label, parsed["label"].get<std::string>()) << text;
    }
    if (parsed.contains("d")) {
      EXPECT_EQ(record.d, parsed["d"].get<double>()) << text;
    }
  }
}

// A refusal of the record and a syntax error both end the read: the first in the text is told.
TEST(JsonRead, TheFirstProblemInTheTextIsTheOneTold) {
  ContainerRecord record;
  // The wrong type of GroupList comes before the stray oops, so the syntax error behind it goes
  // unmentioned.
  EXPECT_EQ(read(R"({"GroupList": {}, oops)", record).error, "GroupList: expected an array, got an object");
  // The order is reversed: tru breaks off at the comma in column 13, ahead of the wrongly typed
  // GroupList.
  const JsonReadResult syntax = read(R"({"skip": tru, "GroupList": {}})", record);
  EXPECT_THAT(syntax.error, HasSubstr("line 1, column 13"));
  EXPECT_THAT(syntax.error, HasSubstr("invalid literal"));
}

}  // namespace
}  // namespace gw::json::test
