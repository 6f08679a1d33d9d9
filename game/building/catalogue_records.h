#pragma once
// Read-only catalogue entries: a block the player can place, a tool the player can hold. Each
// has a name (its identity: saved block Ids are matched against it, reward progress is stored
// under it). Content builds them; nothing changes them at run time.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/template.h"

namespace gw {
class Sprite;
}
using SpriteRef = std::shared_ptr<const gw::Sprite>;

class bsObjectData {
 public:
  struct Fields {
    SpriteRef icon;
    std::string shortName;
    gw::TemplateRef blockTemplate;
    bool RewardBlock = false;
    std::uint8_t VideoCount = 0;
  };
  bsObjectData(std::string name, Fields fields) : name_(std::move(name)), f_(std::move(fields)) {}

  const std::string& name() const { return name_; }
  const SpriteRef& Icon() const { return f_.icon; }
  const std::string& ShortName() const { return f_.shortName; }
  const gw::TemplateRef& BlockTemplate() const { return f_.blockTemplate; }
  bool rewardBlock() const { return f_.RewardBlock; }
  std::uint8_t videoCount() const { return f_.VideoCount; }

 private:
  std::string name_;
  Fields f_;
};

enum class EquipmentTypes : std::int32_t { ConnectTool = 0, Hammer = 1, Lift = 2, Empty = 3, Paint = 4 };

class bsToolData {
 public:
  struct Fields {
    SpriteRef icon;
    std::string shortName;
    EquipmentTypes type = EquipmentTypes::Empty;
    std::vector<gw::TemplateRef> toolTemplates;
  };
  bsToolData(std::string name, Fields fields) : name_(std::move(name)), f_(std::move(fields)) {}

  const std::string& name() const { return name_; }
  const SpriteRef& Icon() const { return f_.icon; }
  const std::string& ShortName() const { return f_.shortName; }
  EquipmentTypes Type() const { return f_.type; }
  const std::vector<gw::TemplateRef>& ToolTemplates() const { return f_.toolTemplates; }

 private:
  std::string name_;
  Fields f_;
};

// The first record, in catalogue order, whose name contains Id (case-sensitive); an empty Id
// matches the first record. None when no name contains it.
const bsObjectData* findBlockRecord(const std::vector<bsObjectData>& cObjects, std::string_view Id);
