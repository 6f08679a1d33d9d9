// Reading input scripts: every command, frame numbering, and what a bad script reports.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "engine/input/input_script.h"
#include "engine/platform/log.h"

namespace gw {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Parses a script that should have no errors. A bad one fails the test but still returns, and
// since a script with errors has no events, the caller's own comparison then fails too.
InputScript parseClean(std::string_view text) {
  InputScriptParse parsed = parseInputScript(text);
  EXPECT_TRUE(parsed.errors.empty()) << (parsed.errors.empty() ? "" : describe(parsed.errors.front()));
  return std::move(parsed.script);
}

TEST(InputScriptParse, ReadsEveryCommand) {
  const InputScript script = parseClean(
      "# a walk to the seat\n"
      "1 press Use\n"
      "1 axis MoveH -0.5   # hold the stick left\n"
      "2 release Use\n"
      "2 press key PageUp\n"
      "3 release key pageup\n"
      "3 tap \"Switch Rotation\"\n"
      "4 press mouse Right\n"
      "4 mouse 120.5 80\n"
      "4 release mouse Right\n"
      "5 pointer down 10 20\n"
      "5 pointer move 11 20 0\n"
      "6 pointer up 12 20\n"
      "6 click 300 40 2\n"
      "7 type \"Привет, \\\"мир\\\"\"\n"
      "7 tap key Alpha1\n"
      "8 press gamepad Start\n"
      "8 release gamepad start\n"
      "8 tap gamepad LeftShoulder\n"
      "9 axis gamepad LeftY -0.75\n"
      "9 axis gamepad RightTrigger 1\n"
      "9 axis \"gamepad\" 0.5\n"
      "9 tap \"gamepad\"\n");
  // Each event holds its frame, the line it came from and the action. A tap or a click becomes two
  // events with the same frame and line, down before up. A pointer line without an id gets finger
  // 0, and a pointer event without a widget has an empty name.
  const std::vector<ScriptEvent> expected = {
      {1, 2, ScriptButton{"Use", true}},
      {1, 3, ScriptAxis{"MoveH", -0.5f}},
      {2, 4, ScriptButton{"Use", false}},
      {2, 5, ScriptKey{KeyCode::PageUp, true}},
      {3, 6, ScriptKey{KeyCode::PageUp, false}},
      {3, 7, ScriptButton{"Switch Rotation", true}},
      {3, 7, ScriptButton{"Switch Rotation", false}},
      {4, 8, ScriptMouseButton{MouseButton::Right, true}},
      {4, 9, ScriptMouseMove{{120.5f, 80}}},
      {4, 10, ScriptMouseButton{MouseButton::Right, false}},
      {5, 11, ScriptPointer{0, PointerEventType::Down, {10, 20}, {}}},
      {5, 12, ScriptPointer{0, PointerEventType::Move, {11, 20}, {}}},
      {6, 13, ScriptPointer{0, PointerEventType::Up, {12, 20}, {}}},
      {6, 14, ScriptPointer{2, PointerEventType::Down, {300, 40}, {}}},
      {6, 14, ScriptPointer{2, PointerEventType::Up, {300, 40}, {}}},
      {7, 15, ScriptText{"Привет, \"мир\""}},
      {7, 16, ScriptKey{KeyCode::Alpha1, true}},
      {7, 16, ScriptKey{KeyCode::Alpha1, false}},
      {8, 17, ScriptGamepadButton{GamepadButton::Start, true}},
      {8, 18, ScriptGamepadButton{GamepadButton::Start, false}},
      {8, 19, ScriptGamepadButton{GamepadButton::LeftShoulder, true}},
      {8, 19, ScriptGamepadButton{GamepadButton::LeftShoulder, false}},
      {9, 20, ScriptGamepadAxis{GamepadAxis::LeftY, -0.75f}},
      {9, 21, ScriptGamepadAxis{GamepadAxis::RightTrigger, 1}},
      {9, 22, ScriptAxis{"gamepad", 0.5f}},  // quoted, a virtual name
      {9, 23, ScriptButton{"gamepad", true}},
      {9, 23, ScriptButton{"gamepad", false}},
  };
  EXPECT_EQ(script.events, expected);
}

TEST(InputScriptParse, RelativeFramesCountFromThePreviousLine) {
  // The first line has none before it, so +3 counts from 0 and gives frame 3. +0 stays on 3, 10 is
  // absolute, and +5 gives 15. Each frame is listed twice or more because a tap is two events.
  const InputScript script = parseClean("+3 tap Jump\n+0 tap Use\n10 tap Grab\n+5 tap Remove\n");
  std::vector<std::int64_t> frames;
  for (const ScriptEvent& e : script.events) frames.push_back(e.frame);
  EXPECT_THAT(frames, ElementsAre(3, 3, 3, 3, 10, 10, 15, 15));
}

// A drag goes down, steps evenly once a frame and lifts at its end, interleaved with the lines
// that follow it by frame.
TEST(InputScriptParse, DragSpansFramesAndInterleaves) {
  // The drag covers (40, -20) in 4 steps of (10, -5) with finger 1. It goes down at frame 10,
  // moves at 11 to 14 and lifts at 14, in the same frame as its last move. At frame 11 its move
  // comes before the tap, because the drag was written first.
  const InputScript script = parseClean("10 drag 0 0 40 -20 4 1\n11 tap Jump\n");
  auto pointer = [](std::int64_t frame, PointerEventType type, Vec2 at) {
    return ScriptEvent{frame, 1, ScriptPointer{1, type, at, {}}};
  };
  const std::vector<ScriptEvent> expected = {
      pointer(10, PointerEventType::Down, {0, 0}),
      pointer(11, PointerEventType::Move, {10, -5}),
      {11, 2, ScriptButton{"Jump", true}},
      {11, 2, ScriptButton{"Jump", false}},
      pointer(12, PointerEventType::Move, {20, -10}),
      pointer(13, PointerEventType::Move, {30, -15}),
      pointer(14, PointerEventType::Move, {40, -20}),
      pointer(14, PointerEventType::Up, {40, -20}),
  };
  EXPECT_EQ(script.events, expected);
}

// Overlapping drags and the lines among them play by frame, and within a frame as written, however
// many lines a drag's steps run past.
TEST(InputScriptParse, OverlappingDragsKeepWrittenOrderWithinAFrame) {
  // The first drag runs from frame 1 to 4 and the second from 2 to 4. Frame 4 therefore has four
  // events, a move and a lift for each finger, and the first drag's pair comes first because of
  // its line.
  const InputScript script = parseClean("1 drag 0 0 3 3 3 1\n2 drag 0 0 2 2 2 2\n2 tap Jump\n3 tap Use\n");
  std::vector<std::pair<std::int64_t, int>> order;  // frame, line
  for (const ScriptEvent& e : script.events) order.emplace_back(e.frame, e.line);
  using P = std::pair<std::int64_t, int>;
  EXPECT_THAT(order, ElementsAre(P{1, 1}, P{2, 1}, P{2, 2}, P{2, 3}, P{2, 3}, P{3, 1}, P{3, 2}, P{3, 4}, P{3, 4},
                                 P{4, 1}, P{4, 1}, P{4, 2}, P{4, 2}));

  // A later drag that ends first, and a line after it among the first drag's steps.
  order.clear();
  // The loop runs over a member of the returned temporary. The range reference binds to that
  // member, which keeps the whole script alive until the loop ends.
  for (const ScriptEvent& e : parseClean("1 drag 0 0 6 6 6 1\n2 drag 0 0 1 1 1 2\n4 tap Jump\n").events)
    order.emplace_back(e.frame, e.line);
  EXPECT_THAT(order, ElementsAre(P{1, 1}, P{2, 1}, P{2, 2}, P{3, 1}, P{3, 2}, P{3, 2}, P{4, 1}, P{4, 3}, P{4, 3},
                                 P{5, 1}, P{6, 1}, P{7, 1}, P{7, 1}));
}

// A widget line is a finger at a widget found when it plays: the name is kept, the point is not.
TEST(InputScriptParse, WidgetLinesAreFingersAtNamedWidgets) {
  // The number after the widget name is the finger's id, 0 when left out. A press and its release
  // have to name the same finger, here 3, and may be on different frames.
  const InputScript script = parseClean(
      "1 click ui Button\n"
      "2 press ui \"Save button\" 3\n"
      "3 release ui \"Save button\" 3\n"
      "4 tap ui Jump\n"
      "5 press \"ui\"\n");  // quoted: a virtual button that happens to be called ui
  // The point is left at its default, and the comparison includes it, so a parser that filled in a
  // position would fail here.
  auto atWidget = [](int id, PointerEventType type, std::string name) {
    return ScriptPointer{id, type, {}, std::move(name)};
  };
  const std::vector<ScriptEvent> expected = {
      {1, 1, atWidget(0, PointerEventType::Down, "Button")},
      {1, 1, atWidget(0, PointerEventType::Up, "Button")},
      {2, 2, atWidget(3, PointerEventType::Down, "Save button")},
      {3, 3, atWidget(3, PointerEventType::Up, "Save button")},
      {4, 4, atWidget(0, PointerEventType::Down, "Jump")},
      {4, 4, atWidget(0, PointerEventType::Up, "Jump")},
      {5, 5, ScriptButton{"ui", true}},
  };
  EXPECT_EQ(script.events, expected);
}

TEST(InputScriptParse, AcceptsCrLfAByteOrderMarkAndBlankLines) {
  const InputScript script = parseClean("\xEF\xBB\xBF# header\r\n\r\n   \t\r\n2 tap Use\r\n");
  ASSERT_EQ(script.events.size(), 2u);
  EXPECT_EQ(script.events[0].line, 4);
}

struct BadScript {
  std::string text;
  int line;
  std::string message;  // a part of the reported message
};

// Has to stay in the namespace of BadScript for GoogleTest to find it. The text is escaped, as
// some cases hold a NUL or bytes that are not valid UTF-8.
void PrintTo(const BadScript& bad, std::ostream* os) { *os << ::testing::PrintToString(bad.text); }

class BadScripts : public ::testing::TestWithParam<BadScript> {};

// One bad line costs the whole script, unlike the bindings table, which keeps its good lines: a
// run with some of its input left out would play something else. Only the first error is compared,
// so a case may cause more.
TEST_P(BadScripts, ReportTheLineAndGiveNoScript) {
  const InputScriptParse parsed = parseInputScript(GetParam().text);
  ASSERT_FALSE(parsed.errors.empty());
  EXPECT_EQ(parsed.errors[0].line, GetParam().line);
  EXPECT_THAT(parsed.errors[0].message, HasSubstr(GetParam().message));
  EXPECT_TRUE(parsed.script.events.empty());
}

// Besides wrong words, the cases cover limits and fingers. "+0" on the first line is frame 0,
// which is too early. A drag of 5 steps from 9999999 would end at 10000004, so its end is checked
// as well as its start. A finger must be down to move or lift and up to go down, and a drag keeps
// its finger until its last frame. The NUL case passes its length, 11, because a string built from
// the literal alone would stop at the NUL.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadScripts,
    ::testing::Values(
        BadScript{"1 tap Use\n2 press key PgUp\n", 2, "unknown key 'PgUp'"},
        BadScript{"1 tap key\n", 1, "expected a key name after key"},
        BadScript{"1 press mouse Back\n", 1, "unknown mouse button 'Back'"},
        BadScript{"1 tap Use\n\n# fine\njump 3\n", 4, "starts with a frame number"},
        BadScript{"0 tap Use\n", 1, "frame numbers start at 1"},
        BadScript{"+0 tap Use\n", 1, "frame numbers start at 1"},
        BadScript{"99999999999 tap Use\n", 1, "frame numbers go up to"},
        BadScript{"10000001 tap Use\n", 1, "frame numbers go up to"},
        BadScript{"5 tap Use\n3 tap Use\n", 2, "frames must not go back"},
        BadScript{"-1 tap Use\n", 1, "starts with a frame number"}, BadScript{"1\n", 1, "expected a command"},
        BadScript{"1 hold Use\n", 1, "unknown command 'hold'"}, BadScript{"1 press\n", 1, "usage: FRAME press NAME"},
        BadScript{"1 press Use now\n", 1, "one word"}, BadScript{"1 press \"\"\n", 1, "must not be empty"},
        BadScript{"1 axis MoveH\n", 1, "usage: FRAME axis NAME VALUE"},
        BadScript{"1 axis MoveH 1 2\n", 1, "usage: FRAME axis NAME VALUE"},
        BadScript{"1 press gamepad Select\n", 1, "unknown gamepad button 'Select' (A, B, X, Y, Back,"},
        BadScript{"1 tap gamepad\n", 1, "expected a button name after gamepad"},
        BadScript{"1 release gamepad A B\n", 1, "expected a button name after gamepad"},
        BadScript{"1 axis gamepad LeftX\n", 1, "usage: FRAME axis gamepad AXIS VALUE"},
        BadScript{"1 axis gamepad LeftZ 1\n", 1, "unknown gamepad axis 'LeftZ' (LeftX, LeftY,"},
        BadScript{"1 axis gamepad LeftX far\n", 1, "the axis value must be a number"},
        BadScript{"1 axis gamepad LeftX 1.01\n", 1, "a stick goes from -1 to 1, not '1.01'"},
        BadScript{"1 axis gamepad RightY -2\n", 1, "a stick goes from -1 to 1"},
        BadScript{"1 axis gamepad LeftTrigger -0.1\n", 1, "a trigger goes from 0 to 1, not '-0.1'"},
        BadScript{"1 axis MoveH fast\n", 1, "the axis value must be a number"},
        BadScript{"1 axis MoveH inf\n", 1, "must be a number"}, BadScript{"1 axis MoveH 1,5\n", 1, "must be a number"},
        BadScript{"1 mouse 1e308 0\n", 1, "x must be a number from -3.4e38 to 3.4e38, not '1e308'"},
        BadScript{"1 type two words\n", 1, "quote a text with spaces"},
        BadScript{"1 mouse 10\n", 1, "usage: FRAME mouse X Y"},
        BadScript{"1 pointer press 1 2\n", 1, "down, move or up"},
        BadScript{"1 pointer down 1 2 32\n", 1, "pointer id is a whole number from 0 to 31"},
        BadScript{"1 pointer down 1 y\n", 1, "y must be a number"}, BadScript{"1 click 1 2 -1\n", 1, "pointer id"},
        BadScript{"1 drag 0 0 1 1 0\n", 1, "a drag lasts"}, BadScript{"1 drag 0 0 1 1 10001\n", 1, "a drag lasts"},
        BadScript{"9999999 drag 0 0 1 1 5\n", 1, "the drag ends after frame"},
        BadScript{"1 type \"open\n", 1, "not closed"}, BadScript{"1 type \"a\\qb\"\n", 1, "unknown escape"},
        BadScript{"1 type \"a\"b\n", 1, "followed by a space"}, BadScript{"1 type \xFF\xFE\n", 1, "not valid UTF-8"},
        BadScript{"1 type \xED\xA0\x80\n", 1, "not valid UTF-8"},  // a surrogate
        BadScript{std::string("1 type a\0b\n", 11), 1, "NUL"},
        BadScript{"1 pointer move 5 5\n", 1, "pointer 0 is not down at frame 1"},
        BadScript{"1 pointer down 5 5\n2 click 6 6\n", 2, "pointer 0 is already down (since line 1)"},
        BadScript{"1 drag 0 0 9 9 5\n3 pointer down 1 1\n", 2, "pointer 0 is already down (since line 1)"},
        BadScript{"1 press ui\n", 1, "expected a widget name after ui"},
        BadScript{"1 click ui \"\"\n", 1, "must not be empty"},
        BadScript{"1 press ui Button 32\n", 1, "pointer id is a whole number"},
        BadScript{"1 click ui Button 1 2\n", 1, "usage: FRAME click"},
        BadScript{"1 release ui Button\n", 1, "pointer 0 is not down at frame 1"},
        BadScript{"1 press ui Button\n2 click 5 5\n", 2, "pointer 0 is already down (since line 1)"}),
    [](const auto& info) { return "Script" + std::to_string(info.index); });

TEST(InputScriptParse, ReportsEveryBadLineInOrder) {
  const InputScriptParse parsed = parseInputScript("1 tap Use\n2 tap key Nope\n3 tap Use\nx\n4 pointer up 1 1\n");
  std::vector<int> lines;
  for (const LineError& e : parsed.errors) lines.push_back(e.line);
  EXPECT_THAT(lines, ElementsAre(2, 4, 5));
}

TEST(InputScriptParse, DragIntoALiftedFingerIsReportedOnce) {
  const InputScriptParse parsed = parseInputScript("1 drag 0 0 9 9 5\n3 pointer up 1 1\n");
  ASSERT_EQ(parsed.errors.size(), 1u);
  EXPECT_EQ(parsed.errors[0], (LineError{1, "pointer 0 is not down at frame 4"}));
}

TEST(InputScriptParse, RefusesScriptsWithTooManyEvents) {
  std::string text;
  // Each drag gives a down, 10000 moves and a lift, so 21 of them make 210042 events. A drag
  // starts in the very frame in which the one before it lifts, which is allowed because events
  // within a frame follow the order of the lines. The last drag ends at frame 220000, so the frame
  // limit is not what refuses the script.
  for (int i = 0; i < 21; ++i) text += "+10000 drag 0 0 1 1 10000\n";
  const InputScriptParse huge = parseInputScript(text);
  ASSERT_FALSE(huge.errors.empty());
  EXPECT_THAT(huge.errors.back().message, HasSubstr("more than"));
}

// Gives each test a path of its own but creates nothing there; a test that needs a file or a
// folder makes it itself.
class ScriptFile : public ::testing::Test {
 protected:
  // One file per test and process: ctest runs the cases of this suite side by side.
  std::filesystem::path path =
      std::filesystem::temp_directory_path() /
      ("gw-input-script-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
       std::to_string(::getpid()) + ".txt");
  // The stream is a temporary that closes at the end of the statement, so the text is on disk
  // before the test loads it. Binary mode keeps the bytes as they were given.
  void write(std::string_view text) { std::ofstream(path, std::ios::binary) << text; }
  // Also runs for the test that writes no file, since removing a path that does not exist is not
  // an error. The empty folder made by the last test is removed the same way.
  void TearDown() override { std::filesystem::remove(path); }
};

TEST_F(ScriptFile, LoadsAGoodScript) {
  write("3 tap Use\n");
  const std::optional<InputScript> script = loadInputScript(path);
  ASSERT_TRUE(script);
  // One tap line, two events: the press and the release.
  EXPECT_EQ(script->events.size(), 2u);
}

TEST_F(ScriptFile, LogsEachProblemWithFileAndLine) {
  write("1 tap Use\n2 press key Shift\n");
  // Created before the load, because the problems reach the caller only through the log; the
  // return value just says that there is no script.
  LogCapture log;
  EXPECT_FALSE(loadInputScript(path));
  EXPECT_TRUE(log.contains(path.string() + " line 2: unknown key 'Shift'"));
}

TEST_F(ScriptFile, MissingFileIsReported) {
  LogCapture log;
  // Nothing was written in this test, and the test's name and process id in the path keep other
  // tests' files out of the way.
  EXPECT_FALSE(loadInputScript(path));
  EXPECT_TRUE(log.contains("no such file"));
}

TEST_F(ScriptFile, SomethingOtherThanAFileIsRefusedForWhatItIs) {
  // Puts a folder where the script should be. It exists, so a check for existence alone would let
  // it through to the reading.
  std::filesystem::create_directory(path);
  LogCapture log;
  EXPECT_FALSE(loadInputScript(path));
  EXPECT_TRUE(log.contains(path.string() + " is a directory, not a file of text"));
  EXPECT_FALSE(log.contains("bytes")) << "nothing about its size";
}

}  // namespace
}  // namespace gw
