// Records written and read back must come back identical, floats to the bit.
#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "engine/serialization/json.h"
#include "tests/engine/serialization/save_shaped_records.h"

namespace gw::json::test {
namespace {

// Writes records to text, reads them back through readBack and compares the copy with the source.
// Because == treats -0.0 and 0.0 as equal, tests compare bit patterns, or write the copy again and
// compare texts. Numbers, nested records and a JSON text stored inside a string are covered first.
// Door and PaintedDoor then stand for an older and a newer form of one format, to show that an
// Omittable member keeps old texts unchanged.
struct FloatList {
  std::vector<float> values;
  std::vector<double> doubles;

  template <class V>
  void visitFields(V& v) {
    v("values", values);
    v("doubles", doubles);
  }
};

// Values where printing too few digits or rounding wrongly shows up. 16777216 is 2^24, where the
// gap between neighbouring floats grows from 1 to 2, so both its neighbours, 16777215 and
// 16777218, are listed.
const std::vector<float> kAwkwardFloats = {
    0.1f,
    1e-45f,                                       // smallest denormal
    FLT_MIN,      std::nextafter(FLT_MIN, 0.0f),  // largest denormal
    FLT_MAX,      -FLT_MAX,
    -0.0f,        0.0f,
    1.0f / 3.0f,  16777216.0f,
    16777218.0f,  std::nextafter(16777216.0f, 0.0f),
    90.0f,        270.0f,
    -22.5f,       1e7f,
    123456792.0f, std::nextafter(1.0f, 2.0f),
};

// Needs a T that can be default-constructed. A failed read is recorded with its text but does not
// stop the caller, which then gets whatever the read left in the record; ASSERT_TRUE cannot be
// used in a function that returns a value.
template <class T>
T readBack(const std::string& text) {
  T out;
  const JsonReadResult result = read(text, out);
  EXPECT_TRUE(result.ok) << result.error << "\n" << text;
  return out;
}

void expectSameBits(const std::vector<float>& expected, const std::vector<float>& actual) {
  // Must come before the loop, which indexes both lists by the length of the first. It ends this
  // helper but not the calling test.
  ASSERT_EQ(expected.size(), actual.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(std::bit_cast<uint32_t>(expected[i]), std::bit_cast<uint32_t>(actual[i]))
        << "element " << i << " written " << expected[i] << " read " << actual[i];
  }
}

ContainerRecord sampleConstruction() {
  // Covers strings and integers: quotes, a backslash and Cyrillic in Id, JSON inside cfg, and both
  // ends of int32. The lowest is written as -2147483647 - 1 because 2147483648 alone does not fit
  // an int.
  BlockRecord seat{.pPosition = {0.5f, -1.0f, 2.25f},
                   .pRotation = {0.0f, 270.0f, 0.0f},
                   .Id = "Seat \"Deluxe\" \\ Кресло",
                   .piId = -416,
                   .itr = InteractRecord{.con = {.outputsIdx = {-452, 2147483647, -2147483647 - 1}},
                                         .cfgType = ConfigType::Seat,
                                         .cfg = R"({"controls":[]})"}};
  // Covers floats at their extremes and a list of records. The second bearing leaves out inverse
  // and partId, so their defaults must survive the trip as well.
  BlockRecord motor{.pPosition = {1.0f / 3.0f, 1e-45f, -0.0f},
                    .pRotation = {FLT_MAX, 0.1f, 16777218.0f},
                    .Id = "Motor",
                    .piId = 901,
                    .bearing = {{.piId = -488, .inverse = true, .partId = 2, .dir = {0, -1, 0}},
                                {.piId = 77, .dir = {1, 0, 0}, .targetId = -416}},
                    .itr = InteractRecord{.cfgType = ConfigType::Motor, .cfg = "0.5"}};
  BlockRecord plain{.Id = "Cube", .piId = 5};  // no wiring: itr stays empty
  ContainerRecord container;
  // One full group, one with parts alone and one left entirely at its defaults.
  container.GroupList = {
      {.gPosition = {10.5f, 0.0f, -3.0f}, .gRotation = {0, 90, 0}, .gParts = {seat, motor}},
      {.gParts = {plain}},
      {},
  };
  return container;
}

// The copy is compared twice: as a record, then as text written again in the same style.
TEST(JsonRoundTrip, ConstructionReadsBackIdenticalInBothStyles) {
  const ContainerRecord original = sampleConstruction();
  // The empty optional reads back as a record of defaults, as it was written.
  ContainerRecord expected = original;
  expected.GroupList[1].gParts[0].itr.emplace();

  for (JsonStyle style : {JsonStyle::Indented, JsonStyle::Compact}) {
    const std::string text = write(original, style);
    const auto copy = readBack<ContainerRecord>(text);
    EXPECT_EQ(copy, expected) << text;
    // Equal records could still differ in -0.0 versus 0.0; equal texts cannot.
    EXPECT_EQ(write(copy, style), text);
  }
}

TEST(JsonRoundTrip, CompactAndIndentedTextsReadIntoIdenticalRecords) {
  const ContainerRecord original = sampleConstruction();
  const auto fromCompact = readBack<ContainerRecord>(write(original, JsonStyle::Compact));
  const auto fromIndented = readBack<ContainerRecord>(write(original, JsonStyle::Indented));
  // This shows that the two styles agree with each other; agreement with the original is checked
  // in the test above.
  EXPECT_EQ(fromCompact, fromIndented);
  EXPECT_EQ(write(fromCompact), write(fromIndented));
}

TEST(JsonRoundTrip, AwkwardFloatsReadBackBitIdentical) {
  const FloatList original{.values = kAwkwardFloats, .doubles = {0.1, DBL_MAX, DBL_TRUE_MIN, -0.0, 1.0 / 3.0}};
  for (JsonStyle style : {JsonStyle::Indented, JsonStyle::Compact}) {
    const auto copy = readBack<FloatList>(write(original, style));
    expectSameBits(original.values, copy.values);
    ASSERT_EQ(copy.doubles.size(), original.doubles.size());
    for (std::size_t i = 0; i < original.doubles.size(); ++i) {
      EXPECT_EQ(std::bit_cast<uint64_t>(copy.doubles[i]), std::bit_cast<uint64_t>(original.doubles[i]));
    }
  }
}

TEST(JsonRoundTrip, SampledFloatBitPatternsReadBackBitIdentical) {
  FloatList original;
  // The step is 2^16 + 1, so the upper and lower halves of the pattern rise together and each
  // upper half, with its sign and exponent, is visited once: 65536 patterns. The counter is 64
  // bits wide because a 32-bit one would wrap around and the loop would not end.
  for (uint64_t bits = 0; bits <= std::numeric_limits<uint32_t>::max(); bits += 65537) {
    const float value = std::bit_cast<float>(static_cast<uint32_t>(bits));
    // JSON has no form for infinity or NaN. Dropping them removes 256 patterns and leaves 65280,
    // hence the check for more than 60000 below.
    if (std::isfinite(value)) original.values.push_back(value);
  }
  ASSERT_GT(original.values.size(), 60000u);
  expectSameBits(original.values, readBack<FloatList>(write(original, JsonStyle::Compact)).values);
}

// A quote in the description is escaped once in the seat's text, as \", and again when that text
// becomes a string in the container, as \\\". Reading must undo one layer at a time.
TEST(JsonRoundTrip, SeatTextNestedInsideAConstructionSurvivesDoubleEscaping) {
  SeatRecord seat{
      .controls = {{.pos = {12.5f, -3.0f}, .description = R"(say "hi" \ bye)"}, {.description = "Вперёд\t\n"}}};
  ContainerRecord container;
  container.GroupList.push_back(
      {.gParts = {{.itr = InteractRecord{.cfgType = ConfigType::Seat, .cfg = write(seat, JsonStyle::Compact)}}}});

  const auto copy = readBack<ContainerRecord>(write(container));
  // The outer read yields cfg as plain seat text, and a second read turns that into the record.
  EXPECT_EQ(readBack<SeatRecord>(copy.GroupList[0].gParts[0].itr->cfg), seat);
}

// The same record before and after a format gained an omittable member in the middle.
struct Door {
  std::int32_t id = 0;
  std::string label;

  template <class V>
  void visitFields(V& v) {
    v("id", id);
    v("label", label);
  }
};

struct PaintedDoor {
  std::int32_t id = 0;
  // Stands between two plain members, so leaving it out must also leave no stray separator behind.
  // Unlike the optional itr, which is written as defaults when empty, an empty one here writes no
  // key.
  Omittable<std::string> paint;
  std::string label;

  template <class V>
  void visitFields(V& v) {
    v("id", id);
    v("paint", paint);
    v("label", label);
  }
  friend bool operator==(const PaintedDoor&, const PaintedDoor&) = default;
};

TEST(JsonRoundTrip, AnEmptyOmittableMemberLeavesTheTextAsItWasBeforeTheMemberExisted) {
  for (JsonStyle style : {JsonStyle::Indented, JsonStyle::Compact}) {
    const std::string older = write(Door{.id = 7, .label = "front"}, style);
    EXPECT_EQ(write(PaintedDoor{.id = 7, .paint = {}, .label = "front"}, style), older);
    const auto read = readBack<PaintedDoor>(older);
    EXPECT_FALSE(read.paint.value.has_value());
    // Loading an old text and saving it again must not add the new key.
    EXPECT_EQ(write(read, style), older);
  }
}

TEST(JsonRoundTrip, AFilledOmittableMemberIsWrittenInItsPlaceAndReadBack) {
  const PaintedDoor door{.id = 7, .paint = {"#3f6fb5"}, .label = "front"};
  const std::string text = write(door, JsonStyle::Compact);
  // Pins the exact text: members follow the order of visitFields, and the compact style puts no
  // spaces between them.
  EXPECT_EQ(text, R"({"id":7,"paint":"#3f6fb5","label":"front"})");
  EXPECT_EQ(readBack<PaintedDoor>(text), door);
  // An older reader skips the member it does not know.
  EXPECT_EQ(readBack<Door>(text).label, "front");
}

TEST(JsonRoundTrip, AnOmittableMemberOfTheWrongTypeIsRefusedWithItsPlace) {
  PaintedDoor door;
  // A paint of the wrong type fails the read; it is not treated as if it were absent.
  const JsonReadResult result = read(R"({"id":7,"paint":12})", door);
  EXPECT_FALSE(result.ok);
  EXPECT_NE(result.error.find("paint"), std::string::npos) << result.error;
}

}  // namespace
}  // namespace gw::json::test
