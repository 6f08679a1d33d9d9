// The catalogue's seat and toggle button as the player reaches them with "Use": sitting down
// at the seating point with the body held still, standing up with only the heading kept and
// every output released, and flipping a button that drives a motor.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/physics/capsule_collider.h"
#include "game/building/bs_connection.h"
#include "game/mechanisms/bs_drive.h"
#include "tests/game/support/catalogue_block.h"
#include "tests/game/support/player_fixture.h"

namespace gw::test {
namespace {

// Notes every value its block is sent, beside the motor or rotator that acts on it.
class InputJournal : public Component {
 public:
  explicit InputJournal(std::shared_ptr<std::vector<float>> seen) : seen_(std::move(seen)) {}
  void ApplyInput(float value) { seen_->push_back(value); }
  const MessageTable* messageTable() const override {
    static const MessageTable table{{"ApplyInput", &InputJournal::ApplyInput}};
    return &table;
  }

 private:
  std::shared_ptr<std::vector<float>> seen_;
};

class SeatUse : public PlayerFixture {
 protected:
  template <class T>
  T& ahead(std::string_view record, float distance = 3) {
    return catalogueBlock<T>(manager->cObjects, record, eyes() + Vec3{0, 0, distance});
  }
  // A motor out of sight, journalled, linked from `source`.
  std::shared_ptr<std::vector<float>> journalledMotor(bs_Connection& source, Vec3 at) {
    auto seen = std::make_shared<std::vector<float>>();
    bs_Motor& motor = catalogueBlock<bs_Motor>(manager->cObjects, "BlockMotor", at);
    motor.gameObject().addComponent<InputJournal>(seen);
    EXPECT_TRUE(source.TryConnect(*motor.connect));
    return seen;
  }

  bool capsuleOn() const { return rig.player->getComponent<CapsuleCollider>()->enabled(); }
};

// The seat shows its front before anyone sits in it: a backrest behind the sitter, whichever
// way the seat was turned.
TEST_F(SeatUse, TheBackrestStandsBehindWhereTheSitterFaces) {
  bs_Seat& seat = ahead<bs_Seat>("BlockSeat");
  seat.transform().setRotation(Quat::euler(0, 90, 0));
  t.step();
  tap("Use");
  ASSERT_TRUE(seated());
  const Transform* back = seat.transform().find("Backrest");
  ASSERT_NE(back, nullptr);
  const Vec3 toBack = back->position() - rig.player->transform().position();
  EXPECT_LT(dot(toBack, rig.player->transform().forward()), -0.1f);
  EXPECT_NEAR(dot(toBack, rig.player->transform().right()), 0, 1e-3f) << "centred behind";
}

TEST_F(SeatUse, SittingDownPlacesThePlayerAtTheSeatingPointHeldStill) {
  bs_Seat& seat = ahead<bs_Seat>("BlockSeat");
  tap("Use");
  ASSERT_TRUE(seated());
  EXPECT_EQ(rig.player->transform().parent(), &seat.transform());
  EXPECT_TRUE(
      approximatelyEqual(rig.player->transform().localPosition(), seat.transform().getChild(0)->localPosition()));
  EXPECT_TRUE(approximatelyEqual(rig.player->transform().localRotation(), Quat::identity()));
  EXPECT_FALSE(capsuleOn());
  EXPECT_TRUE(rig.body->isKinematic());
}

TEST_F(SeatUse, ASeatThatMayNotBeUsedLeavesThePlayerWalking) {
  bs_Seat& seat = ahead<bs_Seat>("BlockSeat");
  seat.canUse = false;
  tap("Use");
  EXPECT_FALSE(seated());
  EXPECT_EQ(rig.player->transform().parent(), nullptr);
  EXPECT_TRUE(capsuleOn());
  EXPECT_FALSE(rig.body->isKinematic());
}

TEST_F(SeatUse, StandingUpKeepsOnlyTheHeadingAndSendsZeroToEveryOutput) {
  bs_Seat& seat = ahead<bs_Seat>("BlockSeat");
  seat.transform().setRotation(Quat::euler(20, 70, 10));  // a seat on a tilted machine
  const auto first = journalledMotor(*seat.connect, {5, 0, 5});
  const auto second = journalledMotor(*seat.connect, {6, 0, 5});
  tap("Use");
  ASSERT_TRUE(seated());
  const float heading = rig.player->transform().eulerAngles().y;

  tap("Use");
  ASSERT_FALSE(seated());
  EXPECT_EQ(rig.player->transform().parent(), nullptr);
  const Vec3 angles = rig.player->transform().eulerAngles();
  EXPECT_NEAR(angles.x, 0, 1e-3f);
  EXPECT_NEAR(angles.z, 0, 1e-3f);
  EXPECT_NEAR(angles.y, heading, 1e-3f);
  EXPECT_TRUE(capsuleOn());
  EXPECT_FALSE(rig.body->isKinematic());
  EXPECT_EQ(*first, std::vector<float>{0});
  EXPECT_EQ(*second, std::vector<float>{0});
}

TEST_F(SeatUse, UseAtAToggleButtonSendsOneThenZeroToWhatItFeeds) {
  bs_ToggleButton& button = ahead<bs_ToggleButton>("BlockToggle");
  const auto seen = journalledMotor(*button.connect, {5, 0, 5});
  tap("Use");
  EXPECT_TRUE(button._enabled);
  tap("Use");
  EXPECT_FALSE(button._enabled);
  EXPECT_FALSE(seated());
  EXPECT_EQ(*seen, (std::vector<float>{1, 0}));
}

}  // namespace
}  // namespace gw::test
