// Reads arbitrary bytes as a construction file and as a seat text. Whatever reads must write,
// read back and write again to the same text, and its two styles must read alike. And the
// reader's own fast parser never takes a text nlohmann refuses: what it is unsure of it leaves to
// nlohmann, so taking one would let a damaged save through.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/serialization/detail/direct_json_parser.h"
#include "engine/serialization/json.h"
#include "tests/engine/serialization/save_shaped_records.h"

namespace {

void require(bool condition, const char* what) {
  if (condition) return;
  std::fprintf(stderr, "fuzz_json_reader: %s\n", what);
  std::abort();
}

template <class Record>
Record readBack(const std::string& text) {
  Record record;
  require(gw::json::read(text, record).ok, "written text does not read back");
  return record;
}

// An empty optional is written as defaults and so reads back present: the first record may
// differ from the later ones, but from then on text and record must stay fixed.
template <class Record>
void checkRoundTrip(std::string_view bytes) {
  Record first;
  if (!gw::json::read(bytes, first).ok) return;
  const std::string indented = gw::json::write(first, gw::json::JsonStyle::Indented);
  const std::string compact = gw::json::write(first, gw::json::JsonStyle::Compact);
  const auto fromIndented = readBack<Record>(indented);
  const auto fromCompact = readBack<Record>(compact);
  require(fromIndented == fromCompact, "compact and indented texts read differently");
  require(gw::json::write(fromIndented, gw::json::JsonStyle::Indented) == indented,
          "indented text changed when written again");
  require(gw::json::write(fromCompact, gw::json::JsonStyle::Compact) == compact,
          "compact text changed when written again");
}

// Takes every value, so the parse runs to the text's end or to what it gives up on.
struct AnyValue {
  bool null() { return true; }
  bool boolean(bool) { return true; }
  bool number_integer(std::int64_t) { return true; }
  bool number_unsigned(std::uint64_t) { return true; }
  bool numberText(std::string_view) { return true; }
  bool string(std::string&) { return true; }
  bool key(std::string&) { return true; }
  bool start_object(std::size_t) { return true; }
  bool end_object() { return true; }
  bool start_array(std::size_t) { return true; }
  bool end_array() { return true; }
};

void checkNoMoreLenientThanNlohmann(std::string_view bytes) {
  AnyValue any;
  if (gw::detail::DirectJsonParser(bytes, any).parse() == gw::detail::DirectParse::Read)
    require(nlohmann::json::accept(bytes), "the reader's own parser took a text nlohmann refuses");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  checkNoMoreLenientThanNlohmann(bytes);
  checkRoundTrip<gw::json::test::ContainerRecord>(bytes);
  checkRoundTrip<gw::json::test::SeatRecord>(bytes);
  return 0;
}
