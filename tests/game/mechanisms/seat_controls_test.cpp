// The seat controls panel as the player meets it: shown on sitting down in a catalogue seat,
// one control per output at its stored or default place, pressing and releasing its buttons,
// standing up while holding one or by the panel's own button, arranging and relabelling in
// edit mode.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/log.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/building/bs_connection.h"
#include "game/mechanisms/bs_drive.h"
#include "game/mechanisms/ui_seat_controls.h"
#include "tests/game/support/catalogue_block.h"
#include "tests/game/support/mechanism_ui.h"
#include "tests/game/support/panel_driver.h"
#include "tests/game/support/player_fixture.h"

namespace gw::test {
namespace {

using Values = std::vector<float>;

// Each axis is compared on its own, so a point may be off by eps in both x and y at once.
bool samePlace(Vec2 a, Vec2 b, float eps) { return std::fabs(a.x - b.x) <= eps && std::fabs(a.y - b.y) <= eps; }

// Sits on the same object as a drive, so a value sent to that block by message reaches both, and
// the test can read exactly what was sent and in what order.
class ValueJournal : public Component {
 public:
  explicit ValueJournal(std::shared_ptr<Values> seen) : seen_(std::move(seen)) {}
  void ApplyInput(float value) { seen_->push_back(value); }
  const MessageTable* messageTable() const override {
    static const MessageTable table{{"ApplyInput", &ValueJournal::ApplyInput}};
    return &table;
  }

 private:
  // Shared with the fixture, which reads the values through its own pointer without having to look
  // up the component.
  std::shared_ptr<Values> seen_;
};

// A seat ahead of the player feeding motor, rotator, motor; the real panel on a 1920x1080
// canvas (one unit a pixel), which the interface manager shows while seated.
class SeatControlsPanelTest : public PlayerFixture {
 protected:
  // The base set-up has to come first, since the panel is handed to its interface manager and the
  // seat is placed from the player's eyes. The seat lies three units straight ahead, where "Use"
  // finds it, and the drives stand off to the side at x = 5, 6 and 7. Linking them in loop order
  // makes output i, record i and seen[i] belong together, which the tests rely on.
  void SetUp() override {
    PlayerFixture::SetUp();
    panel = buildSeatControlsPanel(panelCanvas(t).transform());
    ui->VehControlsCanvas = panel.panel;

    seat = &catalogueBlock<bs_Seat>(manager->cObjects, "BlockSeat", eyes() + Vec3{0, 0, 3});
    for (int i = 0; i < 3; ++i) {
      const char* record = i == 1 ? "BlockRotator" : "BlockMotor";
      auto& drive = catalogueBlock<bs_Drive>(manager->cObjects, record, {5.0f + static_cast<float>(i), 0, 5});
      seen.push_back(std::make_shared<Values>());
      drive.gameObject().addComponent<ValueJournal>(seen.back());
      ASSERT_TRUE(seat->connect->TryConnect(*drive.connect));
    }
  }

  void sitDown() {
    tap("Use");
    ASSERT_TRUE(seated());
    ASSERT_TRUE(panel.panel->activeSelf());
  }
  // And back to where the player started: standing up leaves it on top of the seat, where its
  // look passes over the seat.
  void standUp() {
    tap("Use");
    ASSERT_FALSE(seated());
    // Back at the origin the seat is straight ahead again, so a later sitDown can reach it.
    rig.player->transform().setPosition({});
    t.step(5);
  }

  uiSeatControls& control(std::size_t i) {
    const auto& made = panel.manager->controls();
    // The list keeps an empty slot for an output that got no control, so both a short list and an
    // empty slot end the test with a clear message.
    if (i >= made.size() || !made[i]) throw std::runtime_error("no control " + std::to_string(i));
    return *made[i].get();
  }
  static Vec2 placeOf(const uiSeatControls& c) {
    return c.gameObject().getComponent<RectTransform>()->anchoredPosition();
  }
  static std::string labelOf(const uiSeatControls& c) { return c.description->text(); }
  GameObject& part(std::size_t i, std::string_view path) { return PanelDriver::find(control(i).gameObject(), path); }

  SeatControlsPanel panel;
  bs_Seat* seat = nullptr;
  std::vector<std::shared_ptr<Values>> seen;  // per output
  PanelDriver finger{t};
};

// A control sits half its size inside the field's edge: x = -930 + 165 = -765 and y = -460 + 95 =
// -365 for the first motor, x = 930 - 165 = 765 for the rotator. The second motor is one width
// further, -765 + 330 = -435, although it is the third output, because each kind is counted by
// itself.
TEST_F(SeatControlsPanelTest, ControlsWithoutAPlaceLineTheBottomForMotorsAndTheRightEdgeForRotators) {
  sitDown();
  ASSERT_EQ(panel.manager->controls().size(), 3u);
  // The field is 1860 x 920 around its centre, a control 330 x 190.
  const Vec2 expected[] = {{-765, -365}, {765, -365}, {-435, -365}};
  for (std::size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_TRUE(samePlace(placeOf(control(i)), expected[i], 1e-3f));
    EXPECT_TRUE(samePlace(seat->controls[i].pos, expected[i], 1e-3f)) << "the record keeps the place";
    // The default label, unlike the place, uses the index among all outputs, so the second motor
    // is "control2".
    EXPECT_EQ(labelOf(control(i)), "control" + std::to_string(i));
    EXPECT_EQ(control(i).target.get(), &seat->connect->outputs[i]->gameObject());
  }
}

TEST_F(SeatControlsPanelTest, AStoredPlaceAndLabelAreShownAsStored) {
  // Set before sitting down, because the controls are made from the records at that moment.
  seat->controls[2] = {{120, -40}, "winch"};
  sitDown();
  EXPECT_TRUE(samePlace(placeOf(control(2)), {120, -40}, 1e-3f));
  EXPECT_EQ(labelOf(control(2)), "winch");
  EXPECT_TRUE(samePlace(placeOf(control(0)), {-765, -365}, 1e-3f)) << "the first motor's default is unchanged";
}

TEST_F(SeatControlsPanelTest, AButtonSendsItsValueOnceAtThePressAndZeroAtTheRelease) {
  sitDown();
  finger.press(part(0, "Face/Plus"));
  // Ten frames with the button held must add nothing, so the whole list is compared and not just
  // its last value.
  t.step(10);
  EXPECT_EQ(*seen[0], Values{1});
  finger.release(part(0, "Face/Plus"));
  EXPECT_EQ(*seen[0], (Values{1, 0}));

  finger.click(part(1, "Face/Minus"));
  EXPECT_EQ(*seen[1], (Values{-1, 0}));
  EXPECT_TRUE(seen[2]->empty());
}

// The finger is never lifted, so the closing zero can only come from standing up. Outputs 0 and 1
// get one as well, though nothing was pressed on them.
TEST_F(SeatControlsPanelTest, StandingUpWhileHoldingAButtonReleasesEveryOutput) {
  sitDown();
  finger.press(part(2, "Face/Minus"));
  ASSERT_EQ(*seen[2], Values{-1});
  standUp();
  EXPECT_FALSE(panel.panel->activeSelf());
  for (std::size_t i = 0; i < 3; ++i) {
    ASSERT_FALSE(seen[i]->empty());
    EXPECT_EQ(seen[i]->back(), 0) << i;
  }
}

// A touch player has no "Use" button in the seat: the panel's own button stands up the same way,
// in edit mode too, and the next sitting down builds the panel afresh.
TEST_F(SeatControlsPanelTest, TheStandUpButtonLeavesTheSeatAsUseDoes) {
  for (const bool editing : {false, true}) {
    SCOPED_TRACE(editing ? "in edit mode" : "driving");
    rig.player->transform().setPosition({});
    t.step(5);
    sitDown();
    if (editing != panel.manager->editMode()) finger.click(PanelDriver::find(*panel.panel, "EditControls"));
    finger.click(PanelDriver::find(*panel.panel, "StandUp"));
    EXPECT_FALSE(seated());
    EXPECT_FALSE(rig.controller->seatlink);
    EXPECT_FALSE(panel.panel->activeSelf());
    EXPECT_EQ(rig.player->transform().parent(), nullptr) << "out of the seat's hierarchy";
    EXPECT_FALSE(rig.player->getComponent<Rigidbody>()->isKinematic()) << "walking again";
  }
}

TEST_F(SeatControlsPanelTest, EditModeDragsAndRelabelsAndStoresBothWhenItIsLeft) {
  sitDown();
  // Read after sitting down, since that is what fills in the default place.
  const Vec2 before = seat->controls[0].pos;
  finger.click(PanelDriver::find(*panel.panel, "EditControls"));
  ASSERT_TRUE(panel.manager->editMode());
  EXPECT_TRUE(PanelDriver::find(*panel.panel, "EditHint").activeSelf());
  EXPECT_TRUE(part(0, "EditOverlay").activeSelf());

  // Dragged by its lower part (the label field is on top) to the screen point (600, 500),
  // which is (-360, 10) from the field's centre at (960, 490).
  const Rect bounds = control(0).gameObject().getComponent<RectTransform>()->screenBounds();
  // The grab point is 30 above the lower edge, 65 below the control's centre. The centre still
  // ends up under the pointer: had the offset been kept, the stored y would be 75 and not 10.
  finger.press({bounds.x + bounds.width / 2, bounds.y + 30});
  finger.moveTo({600, 500});
  finger.release({600, 500});
  EXPECT_EQ(seen[0]->size(), 0u) << "the overlay keeps the buttons from sending";
  EXPECT_TRUE(samePlace(seat->controls[0].pos, before, 1e-3f)) << "stored only when edit mode is left";

  finger.click(part(1, "EditOverlay/LabelField"));
  // The caret has to stand behind the last letter for the eight backspaces to remove the whole of
  // "control1".
  finger.key(KeyCode::End);
  finger.key(KeyCode::Backspace, 8);  // "control1"
  finger.type("steer");

  finger.click(PanelDriver::find(*panel.panel, "EditControls"));
  EXPECT_FALSE(panel.manager->editMode());
  EXPECT_FALSE(part(0, "EditOverlay").activeSelf());
  EXPECT_TRUE(samePlace(seat->controls[0].pos, {-360, 10}, 1e-3f));
  EXPECT_EQ(labelOf(control(1)), "steer");
  EXPECT_EQ(seat->controls[1].description, "steer");
  EXPECT_EQ(seat->controls[2].description, "control2") << "every label is stored as shown";

  // Sitting down again builds the controls from the records, which shows that the edits were
  // stored on the seat and not just in the panel.
  standUp();
  sitDown();
  EXPECT_TRUE(samePlace(placeOf(control(0)), {-360, 10}, 1e-3f));
  EXPECT_EQ(labelOf(control(1)), "steer");
}

// Standing up is the player's way out of the seat, edit mode or not: what was arranged is kept,
// and the next sitting starts out of edit mode with controls that answer.
TEST_F(SeatControlsPanelTest, StandingUpInEditModeKeepsTheArrangementAndLeavesEditMode) {
  sitDown();
  finger.click(PanelDriver::find(*panel.panel, "EditControls"));
  const Rect bounds = control(0).gameObject().getComponent<RectTransform>()->screenBounds();
  finger.press({bounds.x + bounds.width / 2, bounds.y + 30});
  finger.moveTo({600, 500});
  finger.release({600, 500});

  standUp();
  EXPECT_FALSE(panel.manager->editMode());
  EXPECT_TRUE(samePlace(seat->controls[0].pos, {-360, 10}, 1e-3f));

  sitDown();
  EXPECT_FALSE(panel.manager->editMode());
  EXPECT_FALSE(PanelDriver::find(*panel.panel, "EditHint").activeSelf());
  EXPECT_FALSE(part(0, "EditOverlay").activeSelf());
  EXPECT_TRUE(samePlace(placeOf(control(0)), {-360, 10}, 1e-3f));
}

TEST_F(SeatControlsPanelTest, AnEmptiedLabelFallsBackToTheDefaultTheNextTime) {
  seat->controls[1].description = "steer";
  sitDown();
  finger.click(PanelDriver::find(*panel.panel, "EditControls"));
  finger.click(part(1, "EditOverlay/LabelField"));
  finger.key(KeyCode::End);
  // Five backspaces for the five letters of "steer". The default label is not written to the
  // record on leaving edit mode; it appears when the panel is next filled.
  finger.key(KeyCode::Backspace, 5);
  finger.click(PanelDriver::find(*panel.panel, "EditControls"));
  EXPECT_EQ(seat->controls[1].description, "");
  standUp();
  sitDown();
  EXPECT_EQ(labelOf(control(1)), "control1");
}

TEST_F(SeatControlsPanelTest, TheWalkingStickDrivesMotorControlsWithItsAnalogValue) {
  sitDown();
  feed->setAxis("MoveV", 0.4f);
  // The stick is held for three frames yet gives a single 0.4, so a value is sent when it changes
  // and not every frame.
  t.step(3);
  feed->setAxis("MoveV", 0);
  t.step();
  EXPECT_EQ(*seen[0], (Values{0.4f, 0}));
  EXPECT_EQ(*seen[2], (Values{0.4f, 0}));
  EXPECT_TRUE(seen[1]->empty()) << "rotators follow MoveH";
  feed->setAxis("MoveH", -1);
  t.step();
  EXPECT_EQ(*seen[1], Values{-1});
  // MoveH is still at -1 here, so the final zero comes from standing up and not from the stick.
  standUp();
  EXPECT_EQ(seen[1]->back(), 0);
}

TEST_F(SeatControlsPanelTest, AnOutputLeftWithoutAControlKeepsTheOthersOnTheirOwnRecords) {
  // Without this template the rotator, output 1, cannot get a control. Its slot stays empty
  // instead of being closed up, so the second motor keeps index 2, its label "control2" and its
  // place at -435.
  panel.manager->rotatorControls_template = nullptr;  // damaged content
  LogCapture log;
  sitDown();
  EXPECT_TRUE(log.contains("gets no control"));
  ASSERT_EQ(panel.manager->controls().size(), 3u);
  EXPECT_FALSE(panel.manager->controls()[1]);
  finger.click(PanelDriver::find(*panel.panel, "EditControls"));
  // Entering and leaving edit mode at once forces a store, which must skip the empty slot and
  // leave record 1 untouched.
  finger.click(PanelDriver::find(*panel.panel, "EditControls"));
  EXPECT_EQ(seat->controls[1].description, "");
  EXPECT_EQ(seat->controls[2].description, "control2");
  EXPECT_TRUE(samePlace(seat->controls[2].pos, {-435, -365}, 1e-3f));
}

TEST_F(SeatControlsPanelTest, ASeatShortOfRecordsGetsDefaultOnesForTheRest) {
  // One record for three outputs: the first has to survive with its label, and the two added
  // behind it start from the defaults.
  seat->controls.resize(1);  // a damaged rebuild
  seat->controls[0].description = "drive";
  LogCapture log;
  sitDown();
  EXPECT_TRUE(log.contains("fewer control records than outputs"));
  ASSERT_EQ(seat->controls.size(), 3u);
  EXPECT_EQ(labelOf(control(0)), "drive");
  EXPECT_EQ(labelOf(control(2)), "control2");
}

TEST_F(SeatControlsPanelTest, ASeatWithoutOutputsShowsAnEmptyPanel) {
  while (!seat->connect->outputs.empty()) seat->connect->Disconnect(*seat->connect->outputs.front());
  // Also checks that the panel is shown, even with no control to put on it.
  sitDown();
  EXPECT_TRUE(panel.manager->controls().empty());
  EXPECT_TRUE(seat->controls.empty());
}

}  // namespace
}  // namespace gw::test
