/*
 * Resolves an Id by linear scan; the returned pointer aims into the caller's vector.
 */
#include "game/building/catalogue_records.h"

const bsObjectData* findBlockRecord(const std::vector<bsObjectData>& cObjects, std::string_view Id) {
  for (const bsObjectData& record : cObjects)
    if (record.name().find(Id) != std::string::npos) return &record;
  return nullptr;
}
