// Copying the construction in view with the "Copy" button: the copy in front of the player is
// what a save of the original and a load of that save build, and the original stays.
#include <gtest/gtest.h>

#include "engine/platform/log.h"
#include "tests/game/support/car_fixture.h"

namespace gw::test {
namespace {

class CopyTest : public CarFixture {
 protected:
  void aimAtBlock(Vec3 centre) {
    aimAt(centre + Vec3::up() * 0.25f, Vec3::up());
    t.step();
  }
};

TEST_F(CopyTest, ACopyIsWhatASaveAndALoadOfTheOriginalBuild) {
  Car car = readyCar(true);
  pickUp(car.seat->transform().position());
  ASSERT_TRUE(store->Save("original"));
  const bsContainerData original = readBack("original");
  t.stepSeconds(1);
  const std::size_t blocksBefore = blocks().size();

  aimAtBlock(car.seat->transform().position());
  LogCapture log;
  tap("Copy");
  EXPECT_TRUE(log.contains("Copy OK"));
  EXPECT_FALSE(store->holdsConstruction());
  t.stepSeconds(2);
  EXPECT_EQ(blocks().size(), 2 * blocksBefore) << "the original stays";
  ASSERT_EQ(loaded<bs_Seat>().size(), 1u) << "the copy stands in front of the player, clear of the original";
  for (bs_Group* g : loaded<bs_Group>()) EXPECT_FALSE(g->Grounded());
  EXPECT_EQ(loaded<bs_Seat>()[0]->controls[0].description, "Вперёд \"fast\" \\ назад");

  pickUp(loaded<bs_Seat>()[0]->transform().position());
  ASSERT_TRUE(store->Save("copy"));
  expectSameSave(original, readBack("copy"));
}

TEST_F(CopyTest, NothingInViewCopiesNothingAndKeepsWhatIsHeld) {
  Car car = readyCar(false);
  pickUp(car.seat->transform().position());
  ASSERT_TRUE(store->holdsConstruction());
  const std::size_t blocksBefore = blocks().size();

  aimAt(Vec3{30, 0, 30}, Vec3::up());
  t.step();
  LogCapture log;
  tap("Copy");
  EXPECT_TRUE(log.contains("Copy: no construction in view"));
  t.step();
  EXPECT_EQ(blocks().size(), blocksBefore);
  EXPECT_TRUE(store->holdsConstruction());
}

}  // namespace
}  // namespace gw::test
