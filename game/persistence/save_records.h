#pragma once
// The records of a saved construction and their JSON image: every field is always written, in
// the order visited here, so the file is the direct image of this tree. Object identifiers
// (piId, targetId, outputsIdx) tie the records of one file together and mean nothing outside it.
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/math/vec3.h"
#include "engine/math/vec3i.h"
#include "engine/scene/object.h"
#include "engine/serialization/record.h"
#include "game/mechanisms/seat_controls_data.h"

namespace gw {
class GameObject;
class Scene;
}  // namespace gw
class bs_Group;
class bs_Structure;

// Which configuration `cfg` holds. Not the connection type's numbering: see cfgTypeFor().
enum class cfgBlockType : std::int32_t { None = 0, Motor = 1, Rotator = 2, Seat = 3 };

struct bsBearingData {
  std::int32_t piId = 0;
  bool inverse = false;
  std::int32_t partId = 0;    // index into the carrying block's parts
  gw::Vec3i dir{};            // a unit axis vector in the block's own grid
  std::int32_t targetId = 0;  // the attached block, 0 for none

  // The bearing mounted on `carrier`'s part `partId`, face `dir`; only the face without one.
  static bsBearingData capture(const bs_Structure& carrier, std::int32_t partId, gw::Vec3i dir);

  template <class V>
  void visitFields(V& v) {
    v("piId", piId);
    v("inverse", inverse);
    v("partId", partId);
    v("dir", dir);
    v("targetId", targetId);
  }
  friend bool operator==(const bsBearingData&, const bsBearingData&) = default;
};

struct bsConnectData {
  std::vector<std::int32_t> outputsIdx{};  // in the connection's output order

  template <class V>
  void visitFields(V& v) {
    v("outputsIdx", outputsIdx);
  }
  friend bool operator==(const bsConnectData&, const bsConnectData&) = default;
};

struct bsInteractBlockData {
  bsConnectData con{};
  cfgBlockType cfgType = cfgBlockType::None;
  std::string cfg{};  // syntax by cfgType: config_text.h

  template <class V>
  void visitFields(V& v) {
    v("con", con);
    v("cfgType", cfgType);
    v("cfg", cfg);
  }
  friend bool operator==(const bsInteractBlockData&, const bsInteractBlockData&) = default;
};

struct bsBlockData {
  gw::Vec3 pPosition{};
  gw::Vec3 pRotation{};
  std::string Id{};
  std::int32_t piId = 0;
  std::vector<bsBearingData> bearing{};
  std::optional<bsInteractBlockData> itr{};  // absent for a block without a connection; written as defaults
  // "#rrggbb" of a painted block; left out for a block in its catalogue colour, so a file saved
  // before blocks could be painted writes the same text again.
  gw::json::Omittable<std::string> color{};

  // The one record of a live block, its pose relative to its parent: what a save writes, what
  // undo keeps to put the block back and what a copy builds again.
  static bsBlockData capture(const bs_Structure& block);
  // Gives a block built again from this record its colour and its drive's, rotator's or seat's
  // settings. Call it after the block is wired: a seat's controls follow its outputs, kept by
  // position. A colour that does not read leaves the catalogue's (the rebuild logs it).
  void applySettings(gw::GameObject& object) const;

  template <class V>
  void visitFields(V& v) {
    v("pPosition", pPosition);
    v("pRotation", pRotation);
    v("Id", Id);
    v("piId", piId);
    v("bearing", bearing);
    v("itr", itr);
    v("color", color);
  }
  friend bool operator==(const bsBlockData&, const bsBlockData&) = default;
};

struct bsGroupData {
  gw::Vec3 gPosition{};
  gw::Vec3 gRotation{};
  std::vector<bsBlockData> gParts{};

  // Fills the record from one live group, relative to its parent (the held container).
  void storeFromGroup(const bs_Group& group);

  template <class V>
  void visitFields(V& v) {
    v("gPosition", gPosition);
    v("gRotation", gRotation);
    v("gParts", gParts);
  }
  friend bool operator==(const bsGroupData&, const bsGroupData&) = default;
};

// Has the build history in `scene` keep each block's settings as its save record holds them.
void recordBlockSettings(gw::Scene& scene);

// A seat's on-screen controls; stored as compact JSON text in its block's cfg, never as a field.
struct bsSeatData {
  std::vector<SeatControlsData> controls{};

  template <class V>
  void visitFields(V& v) {
    v("controls", controls);
  }
};

// The whole file.
struct bsContainerData {
  std::vector<bsGroupData> GroupList{};
  // In memory only: saved identifier -> the object the last rebuild made for it.
  std::unordered_map<std::int32_t, gw::Ref<gw::GameObject>> instanceMap{};

  // Nothing for an empty array. Wiring to objects outside `groups` is left out (see capture.cpp).
  static std::optional<bsContainerData> SerializeData(const std::vector<bs_Group*>& groups);

  // Checks the record against the catalogue, then builds it frozen at `point` and releases it
  // to physics in the same frame. Returns what was wrong with the record (nothing is built
  // then, or what was built is gone by the end of the frame), or an empty text on success.
  std::string DeserializeAndInstantiate(gw::Vec3 point);

  template <class V>
  void visitFields(V& v) {
    v("GroupList", GroupList);
  }
  friend bool operator==(const bsContainerData& a, const bsContainerData& b) { return a.GroupList == b.GroupList; }
};
