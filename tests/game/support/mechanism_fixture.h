#pragma once
// Machines built as a player builds them — cubes and bearings held, aimed at and placed in the
// building scene of BuildFixture, with real physics — and drive blocks linked to bearings as the
// connect tool links them: the first picked connection tries the second.
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/physics/hinge_joint.h"
#include "engine/physics/rigidbody.h"
#include "game/building/bs_bearing.h"
#include "game/building/bs_connection.h"
#include "game/content/game_resources.h"
#include "tests/game/support/build_fixture.h"
#include "tests/game/support/catalogue_block.h"

namespace gw::test {

class MechanismFixture : public BuildFixture {
 protected:
  static void SetUpTestSuite() {
    registerGameResources();
    BuildFixture::SetUpTestSuite();
  }

  // Throws, which fails the test, when a step of building found nothing.
  template <class T>
  static T& present(T* found, const char* what) {
    if (!found) throw std::runtime_error(std::string("missing: ") + what);
    return *found;
  }

  // A cube standing alone on the ground cell `cell` (cell centres lie at 0.25 + 0.5 k).
  bs_Structure& groundBlock(Vec3 cell = kFirstCell) {
    hold("BlockCube");
    turnLikeTheWorld();
    return present(cubeOnGround(cell), "the cube on the ground");
  }

  // `height` cubes stacked on the ground cell; the top one.
  bs_Structure& column(Vec3 cell, int height) {
    bs_Structure* top = &groundBlock(cell);
    for (int i = 1; i < height; ++i) top = &against(*top, Vec3::up());
    return *top;
  }

  // A cube against `from`'s face toward `normal`, in from's group.
  bs_Structure& against(const bs_Structure& from, Vec3 normal) {
    return placeCubeAgainst(from.transform().position(), normal);
  }

  // The bearing placed on `carrier`'s face toward `normal`.
  bs_Bearing& mountBearing(bs_Structure& carrier, Vec3 normal) {
    hold("BlockBearing");
    const std::vector<bs_Bearing*> before = bearingsOn(carrier);
    aimAtFace(carrier.transform().position(), normal);
    use();
    return newOne(bearingsOn(carrier), before, "no bearing was mounted");
  }

  // A cube placed against the bearing's face: a new group, hinged to the carrier's.
  bs_Structure& buildOn(const bs_Bearing& bearing) {
    const Vec3 normal = bearing.transform().up();
    return placeCubeAgainst(bearing.transform().position() - normal * 0.5f, normal);
  }

  // A catalogue block placed alone on the ground, in a row away from the machines.
  bs_Structure& placeApart(const char* record) {
    hold(record);
    const Vec3 cell{-5.25f + 0.5f * static_cast<float>(placedApart_++), 0.25f, -5.25f};
    aimAtGround(cell.x, cell.z);
    use();
    return present(blockAt(cell), record);
  }

  static bs_Connection& connectionOf(const bs_Structure& block) {
    return present(block.gameObject().getComponent<bs_Connection>(), "the block's connection");
  }

  // A motor or rotator placed apart and linked to the bearing, picked first.
  bs_Connection& feed(bs_Bearing& bearing, ConnectTypes kind) {
    bs_Connection& source = connectionOf(placeApart(kind == ConnectTypes::Motor ? "BlockMotor" : "BlockRotator"));
    EXPECT_TRUE(source.TryConnect(*bearing.connect));
    return source;
  }

  // A fresh copy of a catalogue block, put in place without building it.
  template <class T>
  T& fromCatalogue(std::string_view record, Vec3 position = {}) {
    return catalogueBlock<T>(manager->cObjects, record, position);
  }

  static HingeJoint& jointOf(const bs_Bearing& bearing) { return present(bearing.joint.get(), "the bearing's joint"); }

 private:
  // What a placement made is found as what was not there before, so a group that swings while it
  // grows (on a free hinge) still yields it.
  bs_Structure& placeCubeAgainst(Vec3 cell, Vec3 normal) {
    hold("BlockCube");
    const std::vector<bs_Structure*> before = blocks();
    aimAtFace(cell, normal);
    use();
    return newOne(blocks(), before, "no cube was placed against the face");
  }

  static std::vector<bs_Bearing*> bearingsOn(const bs_Structure& carrier) {
    return carrier.gameObject().getComponentsInChildren<bs_Bearing>(true);
  }

  template <class T>
  static T& newOne(const std::vector<T*>& now, const std::vector<T*>& before, const char* missing) {
    for (T* found : now)
      if (std::find(before.begin(), before.end(), found) == before.end()) return *found;
    throw std::runtime_error(missing);
  }

  int placedApart_ = 0;
};

}  // namespace gw::test
