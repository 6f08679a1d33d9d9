// What the player set on a block (a motor's power, a rotator's swing, a seat's controls, the
// turn of a bearing) comes back with it: when a removal is undone, and on a copy.
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "tests/game/support/car_fixture.h"

namespace gw::test {
namespace {

class BlockSettings : public CarFixture {
 public:
  using BuiltCar = Car;

  void SetUp() override {
    CarFixture::SetUp();
    car = readyCar(false);
    // Set as a player does, with the connect tool (which wiring left in hand) on the bearing's node.
    ModeController::setMode(PlayerMode::ConnectTool);
    t.step();
    aimAtNode(*car.arm->connect);
    t.step();
    tap("SwitchRotation");
    ModeController::setMode(PlayerMode::Normal);
    t.step();
    ASSERT_TRUE(car.arm->inverse);
  }

  // Each text lists what the live blocks of one kind hold, in a fixed order, for the blocks
  // `among` picks (the original or a copy).
  using Among = std::function<bool(const Component&)>;
  static bool anywhere(const Component&) { return true; }

  std::string motors(const Among& among = anywhere) {
    std::ostringstream text;
    for (const bs_Motor* m : live<bs_Motor>())
      if (among(*m)) text << "motor " << m->powerMul << ";";
    return text.str();
  }
  std::string rotators(const Among& among = anywhere) {
    std::ostringstream text;
    for (const bs_Rotator* r : live<bs_Rotator>())
      if (among(*r)) text << "rotator " << r->angle << (r->loop ? " loop " : " swing ") << r->powerMul << ";";
    return text.str();
  }
  std::string seats(const Among& among = anywhere) {
    std::ostringstream text;
    for (const bs_Seat* s : live<bs_Seat>())
      if (among(*s))
        for (const SeatControlsData& c : s->controls)
          text << "control " << c.pos.x << "," << c.pos.y << " " << c.description << ";";
    return text.str();
  }
  // Bearings in their order along x, then z, then y, each with whether it is turned the other way.
  std::string bearings(const Among& among = anywhere) {
    std::vector<const bs_Bearing*> found;
    for (const bs_Bearing* b : live<bs_Bearing>())
      if (among(*b)) found.push_back(b);
    std::sort(found.begin(), found.end(), [](const bs_Bearing* a, const bs_Bearing* b) {
      const Vec3 p = a->transform().position(), q = b->transform().position();
      return std::tie(p.x, p.z, p.y) < std::tie(q.x, q.z, q.y);
    });
    std::string text;
    for (const bs_Bearing* b : found) text += b->inverse ? "inverse;" : "plain;";
    return text;
  }
  std::string everything(const Among& among = anywhere) {
    return motors(among) + rotators(among) + seats(among) + bearings(among);
  }

 protected:
  void removeAt(Vec3 cell, Vec3 face) {
    hold("BlockCube");
    aimAtFace(cell, face);
    remove();
    t.step();
  }

  Car car;
};

struct RemovalCase {
  const char* name;
  // The block and the face the player aims at to remove it.
  std::function<bs_Structure&(const BlockSettings::BuiltCar&)> block;
  Vec3 face;
  // The settings that go with it.
  std::string (BlockSettings::*settings)(const BlockSettings::Among&);
};

void PrintTo(const RemovalCase& c, std::ostream* os) { *os << c.name; }

class SettingsAfterUndo : public BlockSettings, public ::testing::WithParamInterface<RemovalCase> {};

TEST_P(SettingsAfterUndo, ComeBackWhenTheRemovalIsUndone) {
  const RemovalCase& c = GetParam();
  const std::string before = (this->*c.settings)(anywhere);
  removeAt(c.block(car).transform().position(), c.face);
  ASSERT_NE((this->*c.settings)(anywhere), before) << "the removal took nothing away";
  tap("Undo");
  EXPECT_EQ((this->*c.settings)(anywhere), before);
  expectGroupInvariants();
  // Undone and done again, the block goes back with the settings it had then.
  tap("Redo");
  tap("Undo");
  EXPECT_EQ((this->*c.settings)(anywhere), before);
}

INSTANTIATE_TEST_SUITE_P(
    Blocks, SettingsAfterUndo,
    ::testing::Values(RemovalCase{"TheMotor",
                                  [](const BlockSettings::BuiltCar& car) -> bs_Structure& {
                                    return *car.motor->gameObject().getComponent<bs_Structure>();
                                  },
                                  Vec3::right(), &BlockSettings::motors},
                      RemovalCase{"TheRotator",
                                  [](const BlockSettings::BuiltCar& car) -> bs_Structure& {
                                    return *car.rotator->gameObject().getComponent<bs_Structure>();
                                  },
                                  Vec3::right(), &BlockSettings::rotators},
                      RemovalCase{"TheSeat",
                                  [](const BlockSettings::BuiltCar& car) -> bs_Structure& {
                                    return *car.seat->gameObject().getComponent<bs_Structure>();
                                  },
                                  Vec3::right(), &BlockSettings::seats},
                      RemovalCase{"TheRotatorWithTheBearingOnIt",
                                  [](const BlockSettings::BuiltCar& car) -> bs_Structure& {
                                    return *car.rotator->gameObject().getComponent<bs_Structure>();
                                  },
                                  Vec3::right(), &BlockSettings::bearings},
                      RemovalCase{"TheBlockCarryingTheFrontWheels",
                                  [](const BlockSettings::BuiltCar& car) -> bs_Structure& { return *car.front; },
                                  Vec3::forward(), &BlockSettings::bearings}),
    [](const ::testing::TestParamInfo<RemovalCase>& info) { return std::string(info.param.name); });

TEST_F(BlockSettings, ComeWithACopy) {
  const std::string original = everything();
  aimAt(car.seat->transform().position() + Vec3::up() * 0.25f, Vec3::up());
  t.step();
  tap("Copy");
  t.stepSeconds(1);
  const Among onTheCopy = [](const Component& c) { return c.transform().position().z < -10; };
  ASSERT_EQ(loaded<bs_Seat>().size(), 1u) << "no copy was built";
  EXPECT_EQ(everything(onTheCopy), original);
}

}  // namespace
}  // namespace gw::test
