#pragma once
// The scene's build manager: holds the block and tool catalogues and drives building.
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "game/building/catalogue_records.h"

class BuildManager : public gw::Component {
 public:
  // Published on the manager's first frame, not at creation.
  static inline gw::Ref<BuildManager> instance;

  std::int32_t bearingId = 12;
  std::vector<bsObjectData> cObjects;
  std::vector<bsToolData> cTools;

  const bsObjectData* getCObj(std::string_view Id) const { return findBlockRecord(cObjects, Id); }

 protected:
  void start() override { instance = this; }
};
