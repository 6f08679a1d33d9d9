// The written text itself: layout, number text, escaping, and what cannot be JSON.
#include <gtest/gtest.h>

#include <cfloat>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <limits>
#include <locale>
#include <map>
#include <string>

#include "engine/platform/log.h"
#include "engine/serialization/json.h"
#include "tests/engine/serialization/save_shaped_records.h"

namespace gw::json::test {
namespace {

// Gives a lone value the visitFields that write and read work through, under the single key
// "value". One template serves both directions because the visitor receives the member itself by
// reference, so reading can assign to it.
template <class T>
struct One {
  T value{};

  template <class V>
  void visitFields(V& v) {
    v("value", value);
  }
};

// T is deduced from the argument, so a string literal would arrive as a const char pointer.
// Callers with text build a std::string first.
template <class T>
std::string compact(T value) {
  return write(One<T>{value}, JsonStyle::Compact);
}

TEST(JsonWrite, IndentedLayoutPutsEveryMemberOnItsOwnLine) {
  const BlockRecord motor{.pPosition = {0.5f, 0.0f, 0.0f},
                          .pRotation = {0.0f, 90.0f, 0.0f},
                          .Id = "ExampleMotor",
                          .piId = -452,
                          .bearing = {{.piId = -488, .dir = {0, 1, 0}}},
                          .itr = InteractRecord{.cfgType = ConfigType::Motor, .cfg = "0.5"}};
  // Members left unset above still appear with their defaults, such as inverse and targetId. An
  // empty array stays on one line as [], and the integer dir prints 0 where the float vectors
  // print 0.0.
  EXPECT_EQ(write(motor), R"({
    "pPosition": {
        "x": 0.5,
        "y": 0.0,
        "z": 0.0
    },
    "pRotation": {
        "x": 0.0,
        "y": 90.0,
        "z": 0.0
    },
    "Id": "ExampleMotor",
    "piId": -452,
    "bearing": [
        {
            "piId": -488,
            "inverse": false,
            "partId": 0,
            "dir": {
                "x": 0,
                "y": 1,
                "z": 0
            },
            "targetId": 0
        }
    ],
    "itr": {
        "con": {
            "outputsIdx": []
        },
        "cfgType": 1,
        "cfg": "0.5"
    }
})");
}

TEST(JsonWrite, CompactLayoutHasNoWhiteSpace) {
  // The double braces make one default seat control, while SeatRecord{} below has an empty list.
  const SeatRecord seat{.controls = {{}}};
  EXPECT_EQ(write(seat, JsonStyle::Compact), R"({"controls":[{"pos":{"x":0.0,"y":0.0},"description":""}]})");
  EXPECT_EQ(write(SeatRecord{}, JsonStyle::Compact), R"({"controls":[]})");
  // The empty list in the middle must keep its place as [], or later elements would shift on
  // reading.
  const One<std::vector<std::vector<int>>> nested{{{1, 2}, {}, {-3}}};
  EXPECT_EQ(write(nested, JsonStyle::Compact), R"({"value":[[1,2],[],[-3]]})");
}

TEST(JsonWrite, AbsentNestedRecordIsWrittenAsDefaultsNeverNull) {
  const BlockRecord plain{.Id = "Cube"};
  const std::string text = write(plain, JsonStyle::Compact);
  EXPECT_NE(text.find(R"("itr":{"con":{"outputsIdx":[]},"cfgType":0,"cfg":""})"), std::string::npos) << text;
  EXPECT_EQ(text.find("null"), std::string::npos);
}

TEST(JsonWrite, MembersThatAreNotVisitedAreNeitherWrittenNorTouchedByReading) {
  ContainerRecord container;
  // The entry here and the one in the text below differ, so a reader that filled, merged or
  // cleared the map would be noticed. The extra key must not make the read fail either.
  container.instanceMap = {{-416, 3}};
  EXPECT_EQ(write(container, JsonStyle::Compact), R"({"GroupList":[]})");

  ASSERT_TRUE(read(R"({"GroupList": [], "instanceMap": {"1": 2}})", container).ok);
  EXPECT_EQ(container.instanceMap, (std::map<int32_t, int32_t>{{-416, 3}}));
}

TEST(JsonWrite, FloatsUseShortestTextWithAFractionOnWholeNumbers) {
  // The digits are the fewest that give the same float back, hence 0.33333334 for a third. The
  // shorter notation wins: 1e+07 is shorter than 10000000, but 16777216 is shorter than
  // 1.6777216e+07. Text with an exponent gets no ".0".
  const struct {
    float value;
    const char* text;
  } cases[] = {
      {90.0f, "90.0"},
      {0.5f, "0.5"},
      {-22.5f, "-22.5"},
      {0.1f, "0.1"},
      {-0.0f, "-0.0"},
      {0.0f, "0.0"},
      {1.0f / 3.0f, "0.33333334"},
      {16777216.0f, "16777216.0"},
      {1e-45f, "1e-45"},
      {FLT_MAX, "3.4028235e+38"},
      {1e7f, "1e+07"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(compact(c.value), std::string(R"({"value":)") + c.text + "}") << c.text;
  }
  // Doubles need their own digits: 0.1f widened to double first would print as
  // 0.10000000149011612.
  EXPECT_EQ(compact(0.1), R"({"value":0.1})");
  EXPECT_EQ(compact(1e300), R"({"value":1e+300})");
}

TEST(JsonWrite, IntegersBoolsAndEnumsAreWrittenAsTheirValues) {
  // Both limits need more than the 53 bits a double holds exactly, so a path through double would
  // change their last digits. The uint8_t case catches a byte written as a character instead of
  // the number 255.
  EXPECT_EQ(compact(std::numeric_limits<int64_t>::min()), R"({"value":-9223372036854775808})");
  EXPECT_EQ(compact(std::numeric_limits<uint64_t>::max()), R"({"value":18446744073709551615})");
  EXPECT_EQ(compact(uint8_t{255}), R"({"value":255})");
  EXPECT_EQ(compact(true), R"({"value":true})");
  EXPECT_EQ(compact(ConfigType::Seat), R"({"value":3})");
}

TEST(JsonWrite, NonFiniteFloatsAreWrittenAsZeroWithAWarningNamingTheField) {
  const struct {
    float value;
  } cases[] = {{std::numeric_limits<float>::quiet_NaN()},
               {std::numeric_limits<float>::infinity()},
               {-std::numeric_limits<float>::infinity()}};
  for (const auto& c : cases) {
    ContainerRecord container;
    // The bad value sits at index 1 of the outer list and index 0 of the inner one, so the warning
    // has to track each index separately to name the path. The first group has no parts, which
    // leaves one pRotation in the text.
    container.GroupList.resize(2);
    container.GroupList[1].gParts.resize(1);
    container.GroupList[1].gParts[0].pRotation.y = c.value;

    // Opened before write, because the warning is raised while the text is being made.
    LogCapture log;
    const std::string text = write(container, JsonStyle::Compact);
    EXPECT_NE(text.find(R"("pRotation":{"x":0.0,"y":0.0,"z":0.0})"), std::string::npos) << text;
    EXPECT_EQ(log.count(LogLevel::Warning), 1u);
    EXPECT_TRUE(log.contains("GroupList[1].gParts[0].pRotation.y")) << c.value;
  }
}

TEST(JsonWrite, StringsEscapeQuotesBackslashesAndControlCharactersButKeepUtf8) {
  const std::string awkward = std::string("q\"b\\s/n\nt\tr\r\b\f") + '\0' + "\x01\x1f\x7f Кресло 😀";
  EXPECT_EQ(compact(awkward), std::string(R"({"value":"q\"b\\s/n\nt\tr\r\b\f\u0000\u0001\u001f)") + "\x7f Кресло 😀\"}");

  One<std::string> copy;
  ASSERT_TRUE(read(compact(awkward), copy).ok);
  EXPECT_EQ(copy.value, awkward);
}

TEST(JsonWrite, InvalidUtf8IsReplacedSoTheTextStillReadsBack) {
  // The bytes EF BF BD are U+FFFD, the replacement character. Each bad byte in these cases gets
  // one, so the three-byte surrogate becomes three of them.
  const struct {
    const char* bytes;
    const char* written;
  } cases[] = {
      {"ok\xFFok", "ok\xEF\xBF\xBDok"},                          // never valid
      {"\xC0\xAF", "\xEF\xBF\xBD\xEF\xBF\xBD"},                  // overlong '/'
      {"\xED\xA0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},  // surrogate
      {"cut \xD0", "cut \xEF\xBF\xBD"},                          // sequence cut short
  };
  for (const auto& c : cases) {
    LogCapture log;
    One<std::string> copy;
    const JsonReadResult result = read(compact(std::string(c.bytes)), copy);
    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_EQ(copy.value, c.written);
    // One warning covers the whole string, even where three bytes were replaced, and reading the
    // repaired text back adds none.
    EXPECT_EQ(log.count(LogLevel::Warning), 1u);
    EXPECT_TRUE(log.contains("value: text is not valid UTF-8"));
  }
}

// Locales that write numbers with a decimal comma and group thousands.
class CommaNumbers : public std::numpunct<char> {
 protected:
  char do_decimal_point() const override { return ','; }
  char do_thousands_sep() const override { return '.'; }
  // Grouping sizes are character codes, not digits: "\3" means groups of three, so a stream would
  // print 1234567 as 1.234.567.
  std::string do_grouping() const override { return "\3"; }
};

// Remembers the C and the C++ locale and puts both back on leaving the scope, also when an
// assertion or a skip returns early. The C name is copied into a string because a later setlocale
// call may overwrite the buffer it came from.
class LocaleGuard {
 public:
  LocaleGuard() : cLocale_(std::setlocale(LC_ALL, nullptr)), cppLocale_() {}
  // The C locale goes last: installing a named C++ locale globally also sets the C locale.
  ~LocaleGuard() {
    std::locale::global(cppLocale_);
    std::setlocale(LC_ALL, cLocale_.c_str());
  }

 private:
  std::string cLocale_;
  std::locale cppLocale_;
};

// Values that a locale can spoil: fractions would get a comma, and the numbers above a million
// would get group separators.
struct LocaleSample {
  float angle = 22.5f;
  double big = 1234567.25;
  int32_t count = 1234567;
  std::vector<float> values{0.1f, -0.0f, 16777216.0f, 1e-45f};

  template <class V>
  void visitFields(V& v) {
    v("angle", angle);
    v("big", big);
    v("count", count);
    v("values", values);
  }
};

// Expects text written before the locale was changed, and checks both directions under the locale
// now in force.
void expectSameTextAndReadBack(const std::string& classicText) {
  EXPECT_EQ(write(LocaleSample{}, JsonStyle::Compact), classicText);
  // Zeroed so that a member the read skipped cannot pass on its default.
  LocaleSample copy{.angle = 0, .big = 0, .count = 0, .values = {}};
  const JsonReadResult result = read(classicText, copy);
  ASSERT_TRUE(result.ok) << result.error;
  // Compared as text because -0.0 == 0.0 holds for floats and would hide a lost sign.
  EXPECT_EQ(write(copy, JsonStyle::Compact), classicText);
}

TEST(JsonLocale, TextDoesNotDependOnTheGlobalCppLocale) {
  const std::string classicText = write(LocaleSample{}, JsonStyle::Compact);
  ASSERT_EQ(classicText, R"({"angle":22.5,"big":1234567.25,"count":1234567,"values":[0.1,-0.0,16777216.0,1e-45]})");
  LocaleGuard guard;
  // The new locale owns the facet and deletes it, so no delete is needed here.
  std::locale::global(std::locale(std::locale::classic(), new CommaNumbers));
  expectSameTextAndReadBack(classicText);
}

TEST(JsonLocale, TextDoesNotDependOnACommaDecimalCLocale) {
  const std::string classicText = write(LocaleSample{}, JsonStyle::Compact);
  LocaleGuard guard;
  const char* const candidates[] = {"de_DE.UTF-8", "de_DE.utf8", "ru_RU.UTF-8", "fr_FR.UTF-8", "de_DE"};
  const char* chosen = nullptr;
  for (const char* name : candidates) {
    // setlocale returns null and changes nothing when a name is not installed. A name that is
    // installed but has no decimal comma does take effect, and the guard undoes it.
    if (std::setlocale(LC_ALL, name) != nullptr && *std::localeconv()->decimal_point == ',') {
      chosen = name;
      break;
    }
  }
  if (chosen == nullptr) GTEST_SKIP() << "no locale with a decimal comma is installed";
  expectSameTextAndReadBack(classicText);
}

}  // namespace
}  // namespace gw::json::test
