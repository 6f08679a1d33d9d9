// The save store with files a player, another version or an attacker may leave in the saves
// folder: the example file, odd identifiers, groups in any order, and every kind of damage. A
// load that fails builds nothing, leaves the file as it was and says why.
#include <gtest/gtest.h>

#include <string>

#include "engine/physics/hinge_joint.h"
#include "engine/physics/rigidbody.h"
#include "game/building/bs_bearing.h"
#include "game/building/bs_connection.h"
#include "game/mechanisms/bs_drive.h"
#include "game/mechanisms/bs_seat.h"
#include "tests/game/support/save_fixture.h"

namespace gw::test {
namespace {

// A seat driving a motor that drives a bearing on its top face, with nothing attached.
std::string exampleFile(const std::string& seatId = "-416", const std::string& motorId = "-452",
                        const std::string& bearingId = "-488") {
  // The identifiers are pasted in as bare JSON numbers, so a caller may pass the text of any
  // integer. The motor's appears twice, as its own piId and as the seat's output, and so does the
  // bearing's, in the motor's bearing list and as the motor's output, so a changed parameter keeps
  // the wiring whole. The seat's cfg is JSON inside a JSON string and holds one control for its
  // one wire; a differing number is a damage of its own in the table below.
  return R"({
    "GroupList": [
        {
            "gPosition": {"x": 0.0, "y": 0.0, "z": 0.0},
            "gRotation": {"x": 0.0, "y": 0.0, "z": 0.0},
            "gParts": [
                {
                    "pPosition": {"x": 0.0, "y": 0.0, "z": 0.0},
                    "pRotation": {"x": 0.0, "y": 0.0, "z": 0.0},
                    "Id": "Seat",
                    "piId": )" +
         seatId + R"(,
                    "bearing": [],
                    "itr": {
                        "con": {"outputsIdx": [)" +
         motorId + R"(]},
                        "cfgType": 3,
                        "cfg": "{\"controls\":[{\"pos\":{\"x\":0.0,\"y\":0.0},\"description\":\"\"}]}"
                    }
                },
                {
                    "pPosition": {"x": 0.5, "y": 0.0, "z": 0.0},
                    "pRotation": {"x": 0.0, "y": 90.0, "z": 0.0},
                    "Id": "Motor",
                    "piId": )" +
         motorId + R"(,
                    "bearing": [
                        {
                            "piId": )" +
         bearingId + R"(,
                            "inverse": false,
                            "partId": 0,
                            "dir": {"x": 0, "y": 1, "z": 0},
                            "targetId": 0
                        }
                    ],
                    "itr": {
                        "con": {"outputsIdx": [)" +
         bearingId + R"(]},
                        "cfgType": 1,
                        "cfg": "0.5"
                    }
                }
            ]
        }
    ]
})";
}

class SaveStoreTest : public SaveFixture {
 protected:
  // Tells loaded parts from those already in the scene by world z alone. The example's seat lands
  // at the player's z plus 2, so the player has to stand below z = -12 for it to be counted.
  template <class T>
  std::vector<T*> loaded() {
    std::vector<T*> found;
    for (T* c : live<T>())
      if (c->transform().position().z < -10) found.push_back(c);  // near the player, not the lift
    return found;
  }

  // Follows the chain from seat to motor to bearing. Each wire is asked for from the driven side,
  // and the motor's cfg "0.5" has to arrive as a powerMul of 0.5.
  void expectExampleBuilt() {
    // The counts are asserted before element 0 of each list is used below; an ASSERT here needs
    // the method to return void.
    ASSERT_EQ(loaded<bs_Seat>().size(), 1u);
    ASSERT_EQ(loaded<bs_Motor>().size(), 1u);
    ASSERT_EQ(loaded<bs_Bearing>().size(), 1u);
    bs_Seat& seat = *loaded<bs_Seat>()[0];
    bs_Motor& motor = *loaded<bs_Motor>()[0];
    EXPECT_EQ(seat.controls.size(), 1u);
    EXPECT_TRUE(motor.connect->isConnected(*seat.connect));
    EXPECT_TRUE(loaded<bs_Bearing>()[0]->connect->isConnected(*motor.connect));
    EXPECT_FLOAT_EQ(motor.powerMul, 0.5f);
    // The seat's parent carries the group. A body that is not kinematic is moved by the physics,
    // so the construction was let go after loading and is not held in place.
    EXPECT_FALSE(seat.transform().parent()->gameObject().getComponent<bs_Group>()->_rb->isKinematic());
  }
};

TEST_F(SaveStoreTest, TheExampleFileLoadsInFrontOfThePlayer) {
  writeSave("example", exampleFile());
  LogCapture log;
  EXPECT_TRUE(store->Load("example"));
  EXPECT_TRUE(log.contains("Load OK"));
  expectExampleBuilt();
  // The seat is at the group's origin and the group at zero in the file, so its world position is
  // the place the load chose: 2 along z and 2 up from the player.
  const Vec3 seat = loaded<bs_Seat>()[0]->transform().position();
  const Vec3 player = rig.player->transform().position();
  EXPECT_NEAR(seat.z - player.z, 2, 0.01f);
  EXPECT_NEAR(seat.y - player.y, 2, 0.01f);
  EXPECT_EQ(readSave("example"), exampleFile()) << "a load changes nothing of the file";
}

TEST_F(SaveStoreTest, IdentifiersMayBeNegativeLargeAndInAnyOrder) {
  // The seat and the motor take the two ends of the signed 32-bit range and the bearing a small
  // number between them, so the parts come in neither rising nor falling order.
  writeSave("odd", exampleFile("2147483647", "-2147483648", "17"));
  EXPECT_TRUE(store->Load("odd"));
  expectExampleBuilt();
}

// Group 1 hangs from a bearing on the block of group 2, listed after it.
TEST_F(SaveStoreTest, ACarryingGroupAfterTheGroupItDrivesIsBuiltOnItsBearing) {
  // Block 20 comes first with a saved position of (3, 7, 1), and block 10, listed later, carries
  // bearing 11 with targetId 20. The loader has to build the second group before it can place the
  // first.
  writeSave("arm", R"({"GroupList":[
      {"gPosition":{"x":3,"y":7,"z":1},"gParts":[{"Id":"Cube","piId":20}]},
      {"gParts":[{"Id":"Cube","piId":10,"bearing":[{"piId":11,"partId":0,"dir":{"x":0,"y":1,"z":0},"targetId":20}]}]}]})");
  EXPECT_TRUE(store->Load("arm"));
  const std::vector<bs_Bearing*> bearings = loaded<bs_Bearing>();
  ASSERT_EQ(bearings.size(), 1u);
  // The joint and the attached block are asserted before the group behind them is read. That group
  // must lie within 1e-4 of the bearing, which the saved (3, 7, 1) has no part in.
  ASSERT_TRUE(bearings[0]->joint);
  ASSERT_TRUE(bearings[0]->attached);
  EXPECT_TRUE(approximatelyEqual(bearings[0]->attached->group()->transform().position(),
                                 bearings[0]->transform().position(), 1e-4f))
      << "the driven group stands on its bearing, whatever its saved position";
}

// One row of the table: the text goes into the file as it is, the window's message is compared
// whole, and the log is searched for a part only. The description also becomes the test's name, so
// it must stay unique once other characters than letters and digits turn into underscores.
struct Damage {
  const char* what;
  std::string text;
  const char* logged;                                // part of the log's line: the detail the window leaves out
  // Rows that leave this out hold readable JSON of the right types that describes something the
  // game cannot build; rows refused while reading name their own reason.
  SaveMessage reason = save_messages::kCannotBuild;  // what the window says
};

// The text is pasted between the brackets of gParts, so several blocks joined by commas may be
// passed too, as the duplicate identifier's row does.
std::string oneBlock(const std::string& block) { return R"({"GroupList":[{"gParts":[)" + block + "]}]}"; }

class DamagedFileTest : public SaveStoreTest, public ::testing::WithParamInterface<Damage> {};

TEST_P(DamagedFileTest, BuildsNothingChangesNothingAndSaysWhy) {
  const Damage& damage = GetParam();
  writeSave("damaged", damage.text);
  // The scene may hold blocks of its own, so the count after the load is compared with this one
  // and not with zero.
  const std::size_t before = blocks().size();
  LogCapture log;
  const SaveLoad::Outcome outcome = store->Load("damaged");
  // A step runs before the counting, so the scene is judged a frame after the failed load.
  t.step();
  EXPECT_FALSE(outcome);
  // Comparing the whole message shows that nothing of the file's own text reaches the window; the
  // detail is looked for in the log below.
  EXPECT_EQ(outcome.message, save_messages::text(save_messages::kCouldNotLoad, "damaged", damage.reason));
  EXPECT_TRUE(log.contains("failed to load: " + saveFile("damaged").string()));
  EXPECT_TRUE(log.contains(damage.logged)) << damage.logged;
  EXPECT_FALSE(log.contains("Load OK"));
  EXPECT_EQ(blocks().size(), before) << "nothing is left half built";
  EXPECT_TRUE(groups().size() == 0 || loaded<bs_Group>().empty());
  EXPECT_EQ(readSave("damaged"), damage.text);
}

// This block takes identifier 1. Blocks appended to it use 2 or 3, and the duplicate's row uses 1
// again to clash with it.
const std::string kCube = R"({"Id":"Cube","piId":1})";
const std::string kMotorBlock = R"({"Id":"Motor","piId":2,"itr":{"cfgType":1,"cfg":"0.5"}})";

// Each row keeps the rest of its file sound, so that the named damage is the one met. A second
// block in a group sits at x 0.5, clear of the first; only the overlap row moves it to 0.1.
INSTANTIATE_TEST_SUITE_P(
    Files, DamagedFileTest,
    ::testing::Values(
        Damage{"empty", "", "empty", save_messages::kEmptyFile},
        Damage{"not json", "{\"GroupList\":[", "damaged", save_messages::kNotASave},
        Damage{"invalid utf-8", oneBlock("{\"Id\":\"Cu\xff\xfe\",\"piId\":1}"), "not text", save_messages::kNotText},
        Damage{"wrong type", R"({"GroupList":{"gParts":[]}})", "GroupList", save_messages::kNotASave},
        Damage{"string for a number", oneBlock(R"({"Id":"Cube","piId":"1"})"), "piId", save_messages::kNotASave},
        Damage{"unknown Id", oneBlock(R"({"Id":"Spaceship","piId":1})"), "Spaceship"},
        Damage{"a megabyte long Id", oneBlock(R"({"Id":")" + std::string(1 << 20, 'x') + R"(","piId":1})"), "xxx...\""},
        Damage{"the bearing as a block", oneBlock(R"({"Id":"Bearing","piId":1})"), "bearing"},
        Damage{"zero identifier", oneBlock(R"({"Id":"Cube","piId":0})"), "identifier 0"},
        Damage{"missing identifier", oneBlock(R"({"Id":"Cube"})"), "identifier 0"},
        Damage{"duplicate identifier", oneBlock(kCube + "," + R"({"Id":"Cube","piId":1,"pPosition":{"x":0.5}})"),
               "of another object"},
        Damage{"bearing with a block's identifier",
               oneBlock(R"({"Id":"Cube","piId":1,"bearing":[{"piId":1,"dir":{"x":1}}]})"), "of another object"},
        Damage{"dangling target",
               oneBlock(R"({"Id":"Cube","piId":1,"bearing":[{"piId":2,"dir":{"x":1},"targetId":99}]})"),
               "no block of the file"},
        Damage{
            "target in its own group",
            oneBlock(
                kCube +
                R"(,{"Id":"Cube","piId":3,"pPosition":{"x":0.5},"bearing":[{"piId":2,"dir":{"y":1},"targetId":1}]})"),
            "own group"},
        Damage{"bad partId", oneBlock(R"({"Id":"Cube","piId":1,"bearing":[{"piId":2,"partId":1,"dir":{"x":1}}]})"),
               "cell 1"},
        Damage{"negative partId",
               oneBlock(R"({"Id":"Cube","piId":1,"bearing":[{"piId":2,"partId":-1,"dir":{"x":1}}]})"), "cell -1"},
        Damage{"diagonal bearing", oneBlock(R"({"Id":"Cube","piId":1,"bearing":[{"piId":2,"dir":{"x":1,"y":1}}]})"),
               "one axis"},
        Damage{"two bearings on one face",
               oneBlock(R"({"Id":"Cube","piId":1,"bearing":[{"piId":2,"dir":{"x":1}},{"piId":3,"dir":{"x":1}}]})"),
               "already has one"},
        Damage{"groups hanging in a circle",
               R"({"GroupList":[{"gParts":[{"Id":"Cube","piId":1,"bearing":[{"piId":2,"dir":{"y":1},"targetId":3}]}]},
                                {"gParts":[{"Id":"Cube","piId":3,"bearing":[{"piId":4,"dir":{"y":1},"targetId":1}]}]}]})",
               "circle"},
        Damage{"a group hanging into a circle",
               R"({"GroupList":[{"gParts":[{"Id":"Cube","piId":1}]},
                                {"gParts":[{"Id":"Cube","piId":3,"bearing":[{"piId":4,"dir":{"y":1},"targetId":1},
                                                                            {"piId":6,"dir":{"x":1},"targetId":5}]}]},
                                {"gParts":[{"Id":"Cube","piId":5,"bearing":[{"piId":2,"dir":{"y":1},"targetId":3}]}]}]})",
               "circle"},
        Damage{"dangling output", oneBlock(R"({"Id":"Motor","piId":1,"itr":{"con":{"outputsIdx":[42]}}})"),
               "nothing of the file"},
        Damage{"output a block cannot drive",
               oneBlock(kCube + R"(,{"Id":"Motor","piId":2,"pPosition":{"x":0.5},"itr":{"con":{"outputsIdx":[1]}}})"),
               "cannot drive"},
        Damage{"unparsable motor cfg", oneBlock(R"({"Id":"Motor","piId":2,"itr":{"cfgType":1,"cfg":"0,5"}})"),
               "do not read"},
        Damage{"unparsable rotator cfg", oneBlock(R"({"Id":"Rotator","piId":2,"itr":{"cfgType":2,"cfg":"90,False"}})"),
               "do not read"},
        Damage{"seat cfg that is no JSON", oneBlock(R"({"Id":"Seat","piId":2,"itr":{"cfgType":3,"cfg":"{controls"}})"),
               "do not read"},
        Damage{"seat controls and wires differ",
               oneBlock(R"({"Id":"Seat","piId":2,"itr":{"cfgType":3,"cfg":"{\"controls\":[{}]}"}})"),
               "1 seat controls for 0 wires"},
        Damage{"missing component", oneBlock(R"({"Id":"Cube","piId":2,"itr":{"cfgType":1,"cfg":"0.5"}})"),
               "settings of a motor"},
        Damage{"unknown cfgType", oneBlock(R"({"Id":"Motor","piId":2,"itr":{"cfgType":9,"cfg":""}})"), "unknown kind"},
        Damage{"overlapping cells", oneBlock(kCube + R"(,{"Id":"Cube","piId":2,"pPosition":{"x":0.1}})"), "overlaps"},
        Damage{"far away", oneBlock(R"({"Id":"Cube","piId":1,"pPosition":{"x":1e9}})"), "too far"},
        Damage{"deep nesting", std::string(100, '[') + std::string(100, ']'), "damaged", save_messages::kNotASave},
        Damage{"a million blocks", oneBlock([] {
                 // One empty object and 999,999 more from the loop make the million.
                 std::string many = "{}";
                 for (int i = 1; i < 1'000'000; ++i) many += ",{}";
                 return many;
               }()),
               "far more", save_messages::kTooLarge},
        // With the container and the group, one object or element past each bound.
        Damage{"an object too many", oneBlock([] {
                 // Starting with one block and counting from 2 gives kMaxRecords - 1 blocks,
                 // 838859. With the file's outer object and the group that is 838861, one past the
                 // bound of 838860.
                 std::string many = "{}";
                 for (std::size_t i = 2; i < save_files::kMaxRecords; ++i) many += ",{}";
                 return many;
               }()),
               "838861 objects, far more than any construction (at most 838860)", save_messages::kTooLarge},
        Damage{"an array element too many", oneBlock([] {
                 // The list gets kMaxRecords - 1 elements, 838859, with 838858 as its last index.
                 // The single elements of GroupList and gParts count too, which makes 838861, so
                 // the last output is the one refused. The objects here are few, so only the bound
                 // on array elements is met, and it gives another reason than the row before.
                 std::string many = R"({"Id":"Motor","piId":1,"itr":{"con":{"outputsIdx":[1)";
                 for (std::size_t i = 2; i < save_files::kMaxRecords; ++i) many += ",1";
                 return many + "]}}}";
               }()),
               "GroupList[0].gParts[0].itr.con.outputsIdx[838858]: more than 838860 array elements",
               save_messages::kNotASave}),
    [](const ::testing::TestParamInfo<Damage>& info) {
      // GoogleTest takes only letters, digits and underscores in a parameter's name, so "invalid
      // utf-8" becomes invalid_utf_8. The cast matters because isalnum is undefined for negative
      // char values.
      std::string name;
      for (const char* c = info.param.what; *c; ++c) name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
      return name;
    });

TEST_F(SaveStoreTest, AFileTooLargeOrNotAFileIsRefusedUnread) {
  writeSave("huge", "");
  // The file has to exist before it can be resized. Growing it by resize gives the length, one
  // byte past the bound, without the test having to build 128 MiB of text.
  std::filesystem::resize_file(saveFile("huge"), save_files::kMaxFileBytes + 1);
  LogCapture log;
  SaveLoad::Outcome outcome = store->Load("huge");
  EXPECT_FALSE(outcome);
  EXPECT_NE(outcome.message.find("too large"), std::string::npos) << outcome.message;
  EXPECT_TRUE(log.contains("134217729 bytes, more than the 134217728 a save may have"));
  // A folder under a save's file name: the path exists, but there is no regular file to read.
  std::filesystem::create_directory(saveFile("folder"));
  outcome = store->Load("folder");
  EXPECT_NE(outcome.message.find("not a file"), std::string::npos) << outcome.message;
  outcome = store->Load("missing");
  EXPECT_NE(outcome.message.find("no such save"), std::string::npos) << outcome.message;
}

TEST_F(SaveStoreTest, NamesThatWouldLeaveTheFolderAreRefused) {
  // Besides separators and dot names, the list has a comma, which parts the names in the "saves"
  // preference, a control character, the empty name, and the first byte of a two-byte UTF-8
  // character without its second.
  for (const char* name : {"../escape", "a/b", "a\\b", ".", "..", "a,b", "tab\there", "", "\xc3"}) {
    EXPECT_TRUE(save_files::nameProblem(name)) << name;
    EXPECT_FALSE(store->Load(name)) << name;
  }
  // Both sides of the limit are tried: one byte over is refused, the limit itself is accepted. It
  // counts bytes, and a Cyrillic letter as in the name below takes two in UTF-8.
  EXPECT_TRUE(save_files::nameProblem(std::string(save_files::kMaxNameBytes + 1, 'a')))
      << "no room for the backup's temporary name";
  EXPECT_FALSE(save_files::nameProblem(std::string(save_files::kMaxNameBytes, 'a')));
  EXPECT_FALSE(save_files::nameProblem("Мой_грузовик"));
}

}  // namespace
}  // namespace gw::test
