// Control connections between mechanism blocks placed from the catalogue: the link rule, the messages a
// link change sends, unlinking on destruction, and the wires of the connect-tool mode.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/resources.h"
#include "engine/render/line_renderer.h"
#include "tests/game/support/mechanism_fixture.h"

namespace gw::test {
namespace {

using ::testing::ElementsAre;

// The order matters: mechanism() indexes kRecords with a Kind, and the link rule test casts 0 to 4
// back to Kind and uses the same numbers for the rows and columns of kRule. A kind added or moved
// here must be added or moved in both tables too.
enum Kind { kSeat, kButton, kMotor, kRotator, kBearing };
constexpr const char* kRecords[] = {"BlockSeat", "BlockToggle", "BlockMotor", "BlockRotator", "BlockBearing"};

using Lines = std::vector<std::string>;

// Notes every link message its object receives, with the object's name. Shares the lines, as
// the world (and its last unlinking) outlives the test's own members.
class Journal : public Component {
 public:
  explicit Journal(std::shared_ptr<Lines> lines) : lines_(std::move(lines)) {}
  void OnConnAdd() { lines_->push_back(gameObject().name() + " add"); }
  // The index is the place the broken link had in the source's outputs, or -1 when the other block
  // was not among them.
  void OnConnBreak(int index) { lines_->push_back(gameObject().name() + " break " + std::to_string(index)); }
  void OnConnectionChange() { lines_->push_back(gameObject().name() + " change"); }
  const MessageTable* messageTable() const override {
    // Static, so it is built once, shared by the Journals and still alive when the caller uses the
    // returned address.
    static const MessageTable table{{"OnConnAdd", &Journal::OnConnAdd},
                                    {"OnConnBreak", &Journal::OnConnBreak},
                                    {"OnConnectionChange", &Journal::OnConnectionChange}};
    return &table;
  }

 private:
  std::shared_ptr<Lines> lines_;
};

class ConnectionTest : public MechanismFixture {
 protected:
  // A catalogue block placed on the ground, a bearing on the top face of a cube, each in a cell
  // of its own.
  bs_Connection& mechanism(Kind kind, std::string name = {}) {
    // Cells lie one unit apart on x and made_ only grows: the first call gets kFirstCell.x, the
    // third kFirstCell.x + 2. The link rule test places 5 * 5 * 2 = 50 blocks this way without two
    // meeting in one cell.
    const Vec3 cell{kFirstCell.x + static_cast<float>(made_++), kFirstCell.y, 2.25f};
    GameObject* object = nullptr;
    if (kind == kBearing) {
      // A bearing needs a carrier, so a cube goes down first; the name and the journal then go to
      // the bearing, not to the cube.
      object = &mountBearing(groundBlock(cell), Vec3::up()).gameObject();
    } else {
      // The other kinds are placed as a player would: use() acts on what is held and where the aim
      // points, so both come before it.
      hold(kRecords[kind]);
      aimAtGround(cell.x, cell.z);
      use();
      object = &present(blockAt(cell), kRecords[kind]).gameObject();
    }
    object->setName(name.empty() ? kRecords[kind] : name);
    // Added once the block stands, so messages sent while placing it are not in the lines. The
    // name is read when a message arrives, not here.
    object->addComponent<Journal>(lines_);
    return present(object->getComponent<bs_Connection>(), "the block's connection");
  }

  // Looked up afresh on each call, because the wire comes and goes with the mode and the link; a
  // pointer kept across a step could dangle. Gives nullptr while there is no wire.
  static LineRenderer* wireOf(const bs_Connection& c) { return c.node->getComponent<LineRenderer>(); }

  std::shared_ptr<Lines> lines_ = std::make_shared<Lines>();
  // Bound to the vector the Journals write to, so clearing it clears their lines. It must stay
  // declared after lines_, as members are initialised in order of declaration.
  Lines& journal = *lines_;

 private:
  int made_ = 0;
};

// Walks the 25 ordered pairs with two fresh blocks for each, so no link left by one pair can
// change the outcome of the next.
TEST_F(ConnectionTest, TheFirstPicksKindsDecideWhetherAndWhichWayTwoBlocksLink) {
  enum Outcome { none, firstFeeds, secondFeeds };
  // Rows: first picked; columns: second picked, in the order of Kind.
  constexpr Outcome kRule[5][5] = {
      /* seat    */ {none, none, firstFeeds, firstFeeds, none},
      /* button  */ {none, none, firstFeeds, firstFeeds, none},
      /* motor   */ {secondFeeds, none, none, none, firstFeeds},
      /* rotator */ {secondFeeds, none, none, none, firstFeeds},
      /* bearing */ {none, none, secondFeeds, secondFeeds, none},
  };
  for (int first = 0; first < 5; ++first) {
    for (int second = 0; second < 5; ++second) {
      SCOPED_TRACE(std::string(kRecords[first]) + " then " + kRecords[second]);
      bs_Connection& a = mechanism(static_cast<Kind>(first));
      bs_Connection& b = mechanism(static_cast<Kind>(second));
      const Outcome expected = kRule[first][second];
      EXPECT_EQ(a.TryConnect(b), expected != none);
      // For motor then seat, kRule[2][0] is secondFeeds, so the seat (b) is the source and the
      // motor (a) the receiver. With none the pointers get the same values, but the branch below
      // leaves before they are used.
      bs_Connection* source = expected == firstFeeds ? &a : &b;
      bs_Connection* receiver = expected == firstFeeds ? &b : &a;
      if (expected == none) {
        EXPECT_FALSE(a.isConnectedAny());
        EXPECT_FALSE(b.isConnectedAny());
        EXPECT_TRUE(a.outputs.empty() && b.outputs.empty());
        continue;
      }
      EXPECT_TRUE(receiver->isConnected(*source));
      EXPECT_THAT(source->outputs, ElementsAre(Ref<bs_Connection>(receiver)));
      // TryConnect answers false both for a refusal and for an unlinking, so the two checks after
      // it are what show that the link is really gone.
      EXPECT_FALSE(a.TryConnect(b)) << "picking the pair again unlinks it";
      EXPECT_FALSE(receiver->isConnectedAny());
      EXPECT_TRUE(source->outputs.empty());
    }
  }
}

// The link runs from seat to motor whichever is picked first, so a pick from either side finds the
// same link and undoes it. The four calls link, unlink, link and unlink.
TEST_F(ConnectionTest, ASeatAndAMotorLinkAndUnlinkInEitherOrder) {
  bs_Connection& seat = mechanism(kSeat);
  bs_Connection& motor = mechanism(kMotor);
  EXPECT_TRUE(motor.TryConnect(seat));
  EXPECT_FALSE(seat.TryConnect(motor));
  EXPECT_FALSE(motor.isConnectedAny());
  EXPECT_TRUE(seat.TryConnect(motor));
  EXPECT_FALSE(motor.TryConnect(seat));
  EXPECT_FALSE(motor.isConnectedAny());
  EXPECT_TRUE(seat.outputs.empty());
}

// The refusal must hold from both sides. As false could also mean that the pair was unlinked, the
// test then checks that the bearing still has motorA as its input.
TEST_F(ConnectionTest, AReceiverWithAnInputRefusesASecondSource) {
  bs_Connection& motorA = mechanism(kMotor, "A");
  bs_Connection& motorB = mechanism(kMotor, "B");
  bs_Connection& bearing = mechanism(kBearing);
  ASSERT_TRUE(motorA.TryConnect(bearing));
  EXPECT_FALSE(motorB.TryConnect(bearing));
  EXPECT_FALSE(bearing.TryConnect(motorB));
  EXPECT_TRUE(bearing.isConnected(motorA));
  EXPECT_TRUE(motorB.outputs.empty());
}

TEST_F(ConnectionTest, LinkMessagesGoOutInTheirOrder) {
  bs_Connection& seat = mechanism(kSeat, "seat");
  bs_Connection& motor = mechanism(kMotor, "motor");
  bs_Connection& rotator = mechanism(kRotator, "rotator");
  // Connect and Disconnect take the source as the object and the receiver as the argument. The
  // source hears of the add or break first, then of its change, and the receiver's change comes
  // last.
  seat.Connect(motor);
  seat.Connect(rotator);
  EXPECT_THAT(journal, ElementsAre("seat add", "seat change", "motor change",  //
                                   "seat add", "seat change", "rotator change"));
  journal.clear();
  // The rotator was linked second and so breaks at index 1; the motor, now alone in the list,
  // breaks at 0.
  seat.Disconnect(rotator);
  seat.Disconnect(motor);
  EXPECT_THAT(journal, ElementsAre("seat break 1", "seat change", "rotator change",  //
                                   "seat break 0", "seat change", "motor change"));
  journal.clear();
  // Disconnecting a block that is not linked still sends the three messages, so a handler of
  // OnConnBreak must be ready for -1 before it uses the index on a list.
  seat.Disconnect(motor);  // no longer an output
  EXPECT_THAT(journal, ElementsAre("seat break -1", "seat change", "motor change"));
}

// The first remaining output goes each time, so every break names index 0.
TEST_F(ConnectionTest, ADestroyedSourceUnlinksEveryOutputBreakingIndexZeroEachTime) {
  bs_Connection& seat = mechanism(kSeat, "seat");
  std::vector<bs_Connection*> outputs{&mechanism(kMotor, "m1"), &mechanism(kRotator, "r"), &mechanism(kMotor, "m2")};
  for (bs_Connection* o : outputs) seat.Connect(*o);
  // Drops the lines of the three links just made, so that only the unlinking is compared.
  journal.clear();
  destroy(&seat.gameObject());
  t.step();
  EXPECT_THAT(journal, ElementsAre("seat break 0", "seat change", "m1 change", "seat break 0", "seat change",
                                   "r change", "seat break 0", "seat change", "m2 change"));
  for (bs_Connection* o : outputs) EXPECT_FALSE(o->isConnectedAny());
}

TEST_F(ConnectionTest, ADestroyedReceiverLeavesItsSourceWithTheOtherOutputsInOrder) {
  bs_Connection& seat = mechanism(kSeat, "seat");
  bs_Connection& m1 = mechanism(kMotor, "m1");
  bs_Connection& r = mechanism(kRotator, "r");
  bs_Connection& m2 = mechanism(kMotor, "m2");
  bs_Connection& bearing = mechanism(kBearing, "bearing");
  // The outputs are m1, r, m2 at 0, 1, 2, so losing r breaks index 1 and m2 moves up behind m1.
  // The bearing makes r a source as well, which puts both directions of its unlinking in the
  // journal.
  for (bs_Connection* o : {&m1, &r, &m2}) seat.Connect(*o);
  r.Connect(bearing);
  journal.clear();
  destroy(&r.gameObject());
  t.step();
  EXPECT_THAT(journal, ElementsAre("seat break 1", "seat change", "r change",  // its input first
                                   "r break 0", "r change", "bearing change"));
  EXPECT_THAT(seat.outputs, ElementsAre(Ref<bs_Connection>(&m1), Ref<bs_Connection>(&m2)));
  EXPECT_FALSE(bearing.isConnectedAny());
}

TEST_F(ConnectionTest, WiresAndNodesFollowTheConnectToolModeWithinOneStep) {
  bs_Connection& seat = mechanism(kSeat);
  bs_Connection& motor = mechanism(kMotor);
  bs_Connection& bearing = mechanism(kBearing);
  seat.Connect(motor);
  motor.Connect(bearing);
  t.step();
  for (bs_Connection* c : {&seat, &motor, &bearing}) {
    EXPECT_FALSE(c->node->activeSelf());
    EXPECT_EQ(wireOf(*c), nullptr);
  }

  ModeController::setMode(PlayerMode::ConnectTool);
  t.step();
  for (bs_Connection* c : {&seat, &motor, &bearing}) EXPECT_TRUE(c->node->activeSelf());
  // The seat has no input, so even in this mode its node shows without a wire.
  EXPECT_EQ(wireOf(seat), nullptr) << "a wire belongs to the receiving side";
  for (bs_Connection* c : {&motor, &bearing}) {
    const LineRenderer* wire = wireOf(*c);
    ASSERT_NE(wire, nullptr);
    // The block's own node comes first and its input's node last; the check on back() further down
    // relies on that order.
    EXPECT_THAT(wire->positions(),
                ElementsAre(c->node->transform().position(), c->input->node->transform().position()));
    EXPECT_TRUE(wire->widthInPixels());
    for (float width : {wire->startWidth(), wire->endWidth()}) EXPECT_TRUE(width >= 1 && width <= 5) << width;
    EXPECT_EQ(wire->sharedMaterial(), Resources::load<Material>("Materials/line"));
    EXPECT_EQ(c->node->layer(), GlobalConstants::ConnectionsLayerIndex);
  }

  // The wire follows its ends; unlinking takes it away.
  motor.transform().setPosition({0, 3, 0});
  // Only the motor has moved, so on the bearing's wire it is the far end that must have changed.
  t.step();
  EXPECT_EQ(wireOf(bearing)->positions().back(), motor.node->transform().position());
  // The link from seat to motor stays, so the motor still has an input when the mode changes
  // below, and it is leaving the mode that must take its wire away.
  motor.Disconnect(bearing);
  t.step();
  EXPECT_EQ(wireOf(bearing), nullptr);

  ModeController::setMode(PlayerMode::BuildTool);
  t.step();
  for (bs_Connection* c : {&seat, &motor, &bearing}) {
    EXPECT_FALSE(c->node->activeSelf());
    EXPECT_EQ(wireOf(*c), nullptr);
  }
}

}  // namespace
}  // namespace gw::test
