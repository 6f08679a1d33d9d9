// Records shaped like a construction save file (groups of blocks with bearings, wiring and a
// configuration), shared by the serializer tests and the JSON reader fuzz target. Members carry
// {} so designated initializers that leave some out stay clean under -Wextra.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/vec2.h"
#include "engine/math/vec3.h"
#include "engine/math/vec3i.h"

namespace gw::json::test {

// Written to JSON as the underlying number, so these values are part of the text: the write tests
// expect 1 for Motor and 3 for Seat.
enum class ConfigType : int32_t { None = 0, Motor = 1, Rotator = 2, Seat = 3 };

// The order of the calls in visitFields sets the order of the keys, which the indented layout test
// compares literally; reordering them or renaming a key changes that text.
struct BearingRecord {
  int32_t piId = 0;
  bool inverse = false;
  int32_t partId = 0;
  Vec3i dir{};
  int32_t targetId = 0;

  template <class V>
  void visitFields(V& v) {
    v("piId", piId);
    v("inverse", inverse);
    v("partId", partId);
    v("dir", dir);
    v("targetId", targetId);
  }
  friend bool operator==(const BearingRecord&, const BearingRecord&) = default;
};

// With no outputs the key is still written, as an empty array.
struct ConnectRecord {
  std::vector<int32_t> outputsIdx{};

  template <class V>
  void visitFields(V& v) {
    v("outputsIdx", outputsIdx);
  }
  friend bool operator==(const ConnectRecord&, const ConnectRecord&) = default;
};

// cfg is plain text to the serializer, whatever cfgType says. The tests put a bare number in it
// for Motor and a whole JSON document for Seat.
struct InteractRecord {
  ConnectRecord con{};
  ConfigType cfgType = ConfigType::None;
  std::string cfg{};

  template <class V>
  void visitFields(V& v) {
    v("con", con);
    v("cfgType", cfgType);
    v("cfg", cfg);
  }
  friend bool operator==(const InteractRecord&, const InteractRecord&) = default;
};

struct BlockRecord {
  Vec3 pPosition{};
  Vec3 pRotation{};
  std::string Id{};
  int32_t piId = 0;
  std::vector<BearingRecord> bearing{};
  std::optional<InteractRecord> itr{};  // absent for blocks without wiring

  template <class V>
  void visitFields(V& v) {
    v("pPosition", pPosition);
    v("pRotation", pRotation);
    v("Id", Id);
    v("piId", piId);
    v("bearing", bearing);
    // An empty itr is written as a record of defaults, so it comes back filled. A block without
    // wiring is therefore not equal to its own copy read from text until itr is emplaced.
    v("itr", itr);
  }
  friend bool operator==(const BlockRecord&, const BlockRecord&) = default;
};

struct GroupRecord {
  Vec3 gPosition{};
  Vec3 gRotation{};
  std::vector<BlockRecord> gParts{};

  template <class V>
  void visitFields(V& v) {
    v("gPosition", gPosition);
    v("gRotation", gRotation);
    v("gParts", gParts);
  }
  friend bool operator==(const GroupRecord&, const GroupRecord&) = default;
};

// Equality covers instanceMap although the text does not, so a container with entries in it will
// not equal a copy read into a fresh record.
struct ContainerRecord {
  std::vector<GroupRecord> GroupList{};
  std::map<int32_t, int32_t> instanceMap{};  // in memory only: never visited

  template <class V>
  void visitFields(V& v) {
    v("GroupList", GroupList);
  }
  friend bool operator==(const ContainerRecord&, const ContainerRecord&) = default;
};

// description may hold any text, including quotes and line breaks, which are escaped once here and
// again when the seat is stored inside a cfg string.
struct SeatControlRecord {
  Vec2 pos{};
  std::string description{};

  template <class V>
  void visitFields(V& v) {
    v("pos", pos);
    v("description", description);
  }
  friend bool operator==(const SeatControlRecord&, const SeatControlRecord&) = default;
};

// Used as a document of its own: the round trip test writes it to text, stores that in
// InteractRecord::cfg and later reads it from there.
struct SeatRecord {
  std::vector<SeatControlRecord> controls{};

  template <class V>
  void visitFields(V& v) {
    v("controls", controls);
  }
  friend bool operator==(const SeatRecord&, const SeatRecord&) = default;
};

}  // namespace gw::json::test
