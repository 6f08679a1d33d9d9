#pragma once
// A fresh copy of a catalogue block, with its mechanism set up, for suites that put blocks in
// place without building them.
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/game_object.h"
#include "engine/scene/template.h"
#include "game/building/catalogue_records.h"

namespace gw::test {

template <class T>
T& catalogueBlock(const std::vector<bsObjectData>& cObjects, std::string_view record, Vec3 position = {}) {
  const bsObjectData* entry = findBlockRecord(cObjects, record);
  if (!entry) throw std::runtime_error("no block record " + std::string(record));
  GameObject* object = instantiate(*entry->BlockTemplate(), position);
  T* found = object->getComponent<T>();
  if (!found) throw std::runtime_error(std::string(record) + " carries no such component");
  return *found;
}

}  // namespace gw::test
