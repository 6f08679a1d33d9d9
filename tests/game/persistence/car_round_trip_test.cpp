// A car with every kind of block, built on the lift by placement, set down, wired with the
// connect tool and configured: saved, loaded in front of the player and saved again, it gives
// the same file but for the identifiers, and the loaded car drives from its seat.

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

#include "game/mechanisms/ui_seat_controls.h"
#include "tests/game/support/car_fixture.h"
#include "tests/game/support/mechanism_ui.h"
#include "tests/game/support/panel_driver.h"

namespace gw::test {
namespace {

using CarRoundTripTest = CarFixture;

TEST_F(CarRoundTripTest, SavedLoadedAndSavedAgainGivesTheSameFile) {
  Car car = readyCar(true);
  pickUp(car.seat->transform().position());
  ASSERT_TRUE(store->holdsConstruction());
  ASSERT_TRUE(store->Save("car"));
  const bsContainerData first = readBack("car");
  ASSERT_GE(first.GroupList.size(), 6u) << "the chassis, four wheels and the arm";
  std::set<std::string> kinds;
  for (const bsGroupData& g : first.GroupList)
    for (const bsBlockData& b : g.gParts) kinds.insert(b.Id);
  EXPECT_EQ(kinds.size() + 1, manager->cObjects.size()) << "every kind of block but the bearing, saved on its own";

  ASSERT_TRUE(store->Load("car"));
  t.stepSeconds(2);
  const std::vector<bs_Seat*> seats = loaded<bs_Seat>();
  ASSERT_EQ(seats.size(), 1u);
  ASSERT_EQ(seats[0]->controls.size(), 1u);
  EXPECT_EQ(seats[0]->controls[0].description, "Вперёд \"fast\" \\ назад");
  ASSERT_EQ(loaded<bs_Rotator>().size(), 1u);
  EXPECT_EQ(loaded<bs_Rotator>()[0]->angle, 22.5f);
  EXPECT_TRUE(loaded<bs_Rotator>()[0]->loop);
  EXPECT_EQ(loaded<bs_Motor>()[0]->powerMul, 0.8f);
  for (bs_Group* g : loaded<bs_Group>()) EXPECT_FALSE(g->Grounded());

  pickUp(seats[0]->transform().position());
  ASSERT_TRUE(store->Save("car again"));
  expectSameSave(first, readBack("car again"));
}

TEST_F(CarRoundTripTest, TheLoadedCarDrivesFromItsSeat) {
  Car car = readyCar(false);
  pickUp(car.seat->transform().position());
  ASSERT_TRUE(store->Save("car"));
  ASSERT_TRUE(store->Load("car"));
  t.stepSeconds(2);
  ASSERT_EQ(loaded<bs_Seat>().size(), 1u);
  bs_Seat& seat = *loaded<bs_Seat>()[0];
  const Vec3 start = seat.transform().position();

  SeatControlsPanel panel = buildSeatControlsPanel(panelCanvas(t).transform());
  panel.panel->setActive(true);
  panel.manager->CreateControls(&seat);
  t.step();
  ASSERT_EQ(panel.manager->controls().size(), 1u);
  PanelDriver finger(t);
  finger.press(PanelDriver::find(panel.manager->controls().front()->gameObject(), "Face/Plus"));
  t.stepSeconds(3);
  const Vec3 driven = seat.transform().position() - start;
  EXPECT_GT(driven.z, 1.5f) << "the wheels turn the way they did before saving";
  EXPECT_LT(std::fabs(driven.x), 0.5f);
  EXPECT_GT(dot(seat.transform().up(), Vec3::up()), 0.9f) << "upright";
}

}  // namespace
}  // namespace gw::test
