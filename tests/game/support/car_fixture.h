#pragma once
// A car with every kind of block, built on the lift by placement, set down, wired with the
// connect tool and configured; and the comparison of two saves but for their identifiers.

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "engine/physics/rigidbody.h"
#include "game/building/bs_bearing.h"
#include "game/building/bs_connection.h"
#include "game/mechanisms/bs_drive.h"
#include "game/mechanisms/bs_seat.h"
#include "game/mechanisms/bs_toggle_button.h"
#include "tests/game/support/car_building.h"
#include "tests/game/support/save_fixture.h"

namespace gw::test {

// Identifiers numbered 1, 2, ... in the order the file first names each object.
inline void renumber(bsContainerData& data) {
  std::unordered_map<std::int32_t, std::int32_t> to;
  for (bsGroupData& g : data.GroupList)
    for (bsBlockData& b : g.gParts) {
      to.emplace(b.piId, static_cast<std::int32_t>(to.size() + 1));
      for (bsBearingData& bearing : b.bearing) to.emplace(bearing.piId, static_cast<std::int32_t>(to.size() + 1));
    }
  const auto renamed = [&](std::int32_t id) { return id == 0 ? 0 : to.at(id); };
  for (bsGroupData& g : data.GroupList)
    for (bsBlockData& b : g.gParts) {
      b.piId = renamed(b.piId);
      for (bsBearingData& bearing : b.bearing) {
        bearing.piId = renamed(bearing.piId);
        bearing.targetId = renamed(bearing.targetId);
      }
      if (b.itr)
        for (std::int32_t& id : b.itr->con.outputsIdx) id = renamed(id);
    }
}

// Positions and angles come back through the scene's transforms, so they may differ in the
// last bits (and an angle of 0 may read back as 359.99998).
inline void expectSameSave(bsContainerData a, bsContainerData b) {
  renumber(a);
  renumber(b);
  ASSERT_EQ(a.GroupList.size(), b.GroupList.size());
  for (std::size_t g = 0; g < a.GroupList.size(); ++g) {
    const bsGroupData& ga = a.GroupList[g];
    const bsGroupData& gb = b.GroupList[g];
    EXPECT_TRUE(approximatelyEqual(ga.gPosition, gb.gPosition, 1e-3f)) << "group " << g;
    EXPECT_TRUE(approximatelyEqual(Quat::euler(ga.gRotation), Quat::euler(gb.gRotation), 1e-4f)) << "group " << g;
    ASSERT_EQ(ga.gParts.size(), gb.gParts.size()) << "group " << g;
    for (std::size_t i = 0; i < ga.gParts.size(); ++i) {
      const bsBlockData& ba = ga.gParts[i];
      const bsBlockData& bb = gb.gParts[i];
      EXPECT_TRUE(approximatelyEqual(ba.pPosition, bb.pPosition, 1e-3f)) << ba.Id;
      EXPECT_TRUE(approximatelyEqual(Quat::euler(ba.pRotation), Quat::euler(bb.pRotation), 1e-4f)) << ba.Id;
      EXPECT_EQ(ba.Id, bb.Id);
      EXPECT_EQ(ba.piId, bb.piId);
      EXPECT_EQ(ba.bearing, bb.bearing) << ba.Id;
      EXPECT_EQ(ba.itr, bb.itr) << ba.Id;
    }
  }
}

class CarFixture : public CarBuilding<SaveFixture> {
 protected:
  // The rolling car with a toggle button on the back and a rotator beside the seat, a bearing
  // on top of it (the arm).
  struct Car : RollingCar {
    bs_Rotator* rotator = nullptr;
    bs_ToggleButton* toggle = nullptr;
    bs_Bearing* arm = nullptr;
  };

  // Placed against the top of `below`, turned like the world: the one new block.
  bs_Structure* stack(const char* record, bs_Structure& below) {
    hold(record);
    turnLikeTheWorld();
    aimAtFace(below.transform().position(), Vec3::up());
    const std::vector<bs_Structure*> before = blocks();
    use();
    for (bs_Structure* b : blocks())
      if (std::find(before.begin(), before.end(), b) == before.end()) return b;
    ADD_FAILURE() << record << " was not placed";
    return nullptr;
  }

  Car build(bool everyKind) {
    Car car{buildRollingCar()};
    hold("BlockToggle");
    aimAtFace(car.back->transform().position(), Vec3::back());
    use();
    car.toggle = componentOf<bs_ToggleButton>(blockAt(car.back->transform().position() + Vec3::back() * 0.5f));
    hold("BlockRotator");
    turnLikeTheWorld();
    bs_Structure* rotatorBlock = cubeAgainst(car.back->transform().position(), Vec3::up());
    car.rotator = componentOf<bs_Rotator>(rotatorBlock);
    car.arm = bearingOn(*rotatorBlock, Vec3::up());
    if (everyKind) buildArm(*rotatorBlock);
    return car;
  }

  // Every plain kind of block, stacked on the rotator's bearing: too tall a load to drive with.
  void buildArm(bs_Structure& rotatorBlock) {
    bs_Structure* top = &rotatorBlock;
    for (const char* record : {"BlockBallast", "RewardGold", "RewardGlass", "BlockBeam2", "BlockBeam3", "BlockPlate",
                               "BlockBigCube", "BlockPillar", "BlockBigWheel", "BlockSlope"})
      if (top) top = stack(record, *top);
  }

  // With the connect tool: the drive, then the button to the rotator and the rotator to the
  // arm's bearing.
  void wire(const Car& car) {
    takeTheConnectTool();
    wireDrive(car);
    link(*car.toggle->connect, *car.rotator->connect);
    link(*car.rotator->connect, *car.arm->connect);
    ModeController::setMode(PlayerMode::Normal);
    t.step();
  }

  static void configure(const Car& car) {
    car.motor->powerMul = 0.8f;
    car.rotator->angle = 22.5f;
    car.rotator->loop = true;
    car.rotator->powerMul = 0.75f;
    ASSERT_EQ(car.seat->controls.size(), 1u);
    car.seat->controls[0] = {{-420, 130}, "Вперёд \"fast\" \\ назад"};
  }

  // Built on the lift, set down by removing the lift, wired and configured.
  Car readyCar(bool everyKind) {
    Car car = build(everyKind);
    EXPECT_EQ(car.axles.size(), 4u);
    aimAtDeck(-1.25f, -1.25f);
    remove();
    t.stepSeconds(1);
    wire(car);
    configure(car);
    return car;
  }

  template <class T>
  std::vector<T*> loaded() {
    std::vector<T*> found;
    for (T* c : live<T>())
      if (c->transform().position().z < -10) found.push_back(c);
    return found;
  }

  static bsContainerData readBack(std::string_view name) {
    save_files::ReadResult read = save_files::readConstruction(saveFile(name));
    EXPECT_TRUE(read.data) << read.reason.english << " " << read.detail;
    return read.data.value_or(bsContainerData{});
  }
};

}  // namespace gw::test
