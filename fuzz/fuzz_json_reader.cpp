// Reads arbitrary bytes as a construction file and as a seat text. Whatever reads must write,
// read back and write again to the same text, and its two styles must read alike.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  checkRoundTrip<gw::json::test::ContainerRecord>(bytes);
  checkRoundTrip<gw::json::test::SeatRecord>(bytes);
  return 0;
}
