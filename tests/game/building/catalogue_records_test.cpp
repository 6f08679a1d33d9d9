/*
 * Checks that findBlockRecord returns the first record in list order whose name contains the id,
 * or null when none does.
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "game/building/catalogue_records.h"

namespace {

std::vector<bsObjectData> records(std::initializer_list<const char*> names) {
  std::vector<bsObjectData> out;
  for (const char* name : names) out.emplace_back(name, bsObjectData::Fields{});
  return out;
}

TEST(Catalogue, GetCObjReturnsTheFirstRecordWhoseNameContainsTheId) {
  const auto cObjects = records({"BlockWheelBig", "Wheel", "Seat"});
  EXPECT_EQ(findBlockRecord(cObjects, "Wheel")->name(), "BlockWheelBig");  // never the exact later one
  EXPECT_EQ(findBlockRecord(cObjects, "Seat")->name(), "Seat");
  // An empty id is contained in any name, so the first record wins; an empty list still gives
  // null.
  EXPECT_EQ(findBlockRecord(cObjects, "")->name(), "BlockWheelBig");
  EXPECT_EQ(findBlockRecord(cObjects, "seat"), nullptr);  // case-sensitive
  EXPECT_EQ(findBlockRecord({}, ""), nullptr);
}

}  // namespace
