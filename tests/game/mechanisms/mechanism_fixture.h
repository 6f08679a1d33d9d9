#pragma once
// Machines built the way placement builds them — a grounded base, bearings mounted through
// bs_Structure::AttachBearing from the real catalogue, arms started as new groups on a
// bearing's face — in a world with real physics.
#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>

#include "engine/physics/hinge_joint.h"
#include "engine/physics/rigidbody.h"
#include "game/building/build_manager.h"
#include "game/content/catalogue.h"
#include "game/content/game_resources.h"
#include "game/core/event_manager.h"
#include "game/core/mode_controller.h"
#include "game/mechanisms/bs_bearing.h"
#include "game/mechanisms/bs_connection.h"
#include "tests/game/support/construction_fixture.h"

namespace gw::test {

class MechanismFixture : public ConstructionFixture {
 protected:
  static void SetUpTestSuite() {
    registerGameResources();
    if (!catalogue()) catalogue() = loadGameCatalogue();
  }
  static std::optional<GameCatalogue>& catalogue() {
    static std::optional<GameCatalogue> loaded;
    return loaded;
  }

  void SetUp() override {
    ASSERT_TRUE(catalogue());
    t.spawn("EventManager").addComponent<EventManager>();
    auto* manager = t.spawn("BuildManager").addComponent<BuildManager>();
    manager->cObjects = catalogue()->cObjects;
    manager->bearingId = catalogue()->bearingId;
    t.step();  // the manager publishes itself on its first frame
  }
  void TearDown() override { ModeController::mode = PlayerMode::Normal; }

  // A block standing on the ground, as the first block of a construction is placed.
  bs_Structure& groundBlock(Vec3 position = {}) {
    bs_Structure& s = block({1, 1, 1}, position);
    s.grounded = true;
    return s;
  }

  // Mounts a bearing as placement does: a block without a group first gets one of its own.
  bs_Bearing& mountBearing(bs_Structure& carrier, Vec3i dir, int part = 0) {
    if (!carrier.group) {
      bs_Group& g = group(carrier.transform().position());
      g.transform().setRotation(carrier.transform().rotation());
      g.Attach(carrier, true);
    }
    GameObject* bearing = carrier.AttachBearing(part, dir);
    EXPECT_NE(bearing, nullptr);
    return *bearing->getComponent<bs_Bearing>();
  }

  // A one-cell block built against the bearing's face: a new group, hinged to the carrier's.
  bs_Structure& buildOn(bs_Bearing& bearing) {
    const Quat rotation = bearing.group()->transform().rotation();
    bs_Structure& x = block({1, 1, 1}, bearing.transform().position());
    x.transform().setRotation(rotation);
    bs_Group& g = group(x.transform().position(), 100 + static_cast<int>(++groupsMade_));
    g.transform().setRotation(rotation);
    g.Attach(x, true);
    bearing.Attach(x);
    return x;
  }

  // Another block of `from`'s group, at a world offset from it.
  bs_Structure& extend(bs_Structure& from, Vec3 offset, std::int32_t weight = 1) {
    bs_Structure& s = block({1, 1, 1}, from.transform().position() + offset, weight);
    s.transform().setRotation(from.transform().rotation());
    from.group->Attach(s, true);
    return s;
  }

  // A stand-in for a motor or rotator, enough to link to a bearing.
  bs_Connection& feeder(ConnectTypes type) {
    auto* c = t.spawn(type == ConnectTypes::Motor ? "Motor" : "Rotator").addComponent<bs_Connection>();
    c->type = type;
    c->inputTypes = {ConnectTypes::Seat};
    c->outputTypes = {ConnectTypes::Bearing};
    return *c;
  }

  bs_Connection& feed(bs_Bearing& bearing, ConnectTypes type) {
    bs_Connection& f = feeder(type);
    f.Connect(*bearing.connect);
    return f;
  }

  // Throws, which fails the test, when the bearing has no joint.
  static HingeJoint& jointOf(const bs_Bearing& bearing) {
    if (!bearing.joint) throw std::runtime_error("the bearing has no joint");
    return *bearing.joint.get();
  }

 private:
  std::size_t groupsMade_ = 0;
};

}  // namespace gw::test
