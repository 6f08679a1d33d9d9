// Scripts played by the InputSystem: events land on their frames, reach every kind of reader,
// and the same script and seed give the same run.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/input/gamepad_virtual.h"
#include "engine/input/input.h"
#include "engine/input/virtual_input.h"
#include "engine/platform/random.h"
#include "engine/scene/time.h"
#include "tests/engine/input/input_test_world.h"

namespace gw::test {
namespace {

using ::testing::ElementsAre;

// Plays parsed text scripts through an InputSystem inside a test world and checks what components
// read back. Each test spawns a reader, hands the script to playScript, steps the world, then
// compares what the reader gathered. InputJournal records inputs together with their frame, so
// order and timing are checked at once; Walker turns input into game state, so two whole runs can
// be compared. Script frames count from the first step after playScript, so the script must be
// handed over before the steps that should play it.
InputScript script(std::string_view text) {
  InputScriptParse parsed = parseInputScript(text);
  EXPECT_TRUE(parsed.errors.empty()) << (parsed.errors.empty() ? "" : describe(parsed.errors.front()));
  // A member of a local is not moved implicitly on return, so without the move the script would be
  // copied.
  return std::move(parsed.script);
}

// Notes "<what>@<frame>" for every input it sees in update.
struct InputJournal : Component {
  std::vector<std::string> notes;
  void note(const std::string& what) { notes.push_back(what + "@" + std::to_string(Time::frameCount())); }
  // Notes of one frame follow the order of these checks, not the order of the script lines. A tap
  // gives down and up in the same frame, and both are noted. An axis is noted again in each frame
  // it stays off zero.
  void update() override {
    if (VirtualInput::buttonDown("Use")) note("Use down");
    if (VirtualInput::buttonUp("Use")) note("Use up");
    if (Input::keyDown(KeyCode::N)) note("N down");
    if (Input::keyUp(KeyCode::N)) note("N up");
    // Cuts the text instead of rounding it: 0.5 prints as 0.500000 and becomes "0.50", while a
    // minus sign costs a decimal, so "-0.3" covers -0.30 up to just short of -0.40.
    if (VirtualInput::axis("MoveH") != 0) note("MoveH " + std::to_string(VirtualInput::axis("MoveH")).substr(0, 4));
    if (VirtualInput::axis("CamY") != 0) note("CamY " + std::to_string(VirtualInput::axis("CamY")).substr(0, 4));
    for (const PointerEvent& e : Input::pointerEvents())
      note("pointer " + std::to_string(e.pointerId) +
           (e.type == PointerEventType::Down ? " down"
            : e.type == PointerEventType::Up ? " up"
                                             : " move"));
    if (!Input::typedText().empty()) note("text " + std::string(Input::typedText()));
  }
};

TEST(InputScriptReplay, EventsLandOnTheirFrames) {
  // The binding table is empty here, so "tap Use" and "axis MoveH" reach the virtual inputs by
  // name, without any key bound to them.
  InputTestWorld w;
  auto* journal = w.t.spawn("journal").addComponent<InputJournal>();
  w.input->playScript(
      script("2 tap Use\n"
             "3 press key N\n"
             "3 axis MoveH 0.5\n"
             "4 axis MoveH 0\n"
             "5 release key N\n"
             "5 click 10 10 1\n"
             "6 type \"ok\"\n"));
  w.t.step(7);
  EXPECT_THAT(journal->notes, ElementsAre("Use down@2", "Use up@2", "N down@3", "MoveH 0.50@3", "N up@5",
                                          "pointer 1 down@5", "pointer 1 up@5", "text ok@6"));
}

TEST(InputScriptReplay, MouseMotionFeedsBoundAxes) {
  BindingParseResult bindings = parseBindings("axis CamY mouse X while mouse Right\n");
  InputTestWorld w(std::move(bindings.table));
  auto* journal = w.t.spawn("journal").addComponent<InputJournal>();
  // Only frame 2 has motion with the right button down: 10 pixels, read as 1.00. In frame 3 the
  // release comes with 20 pixels of motion, and the axis already reads zero. The exact list also
  // shows that a right drag makes no pointer events.
  w.input->playScript(
      script("1 mouse 100 100\n2 press mouse Right\n2 mouse 110 100\n3 mouse 130 100\n3 release mouse Right\n"));
  w.t.step(4);
  EXPECT_THAT(journal->notes, ElementsAre("CamY 1.00@2"));
  EXPECT_EQ(Input::mousePosition(), (Vec2{130, 100}));
}

// Controller lines drive the bindings in their own frames, as key lines do: through SDL's
// virtual controller and its mapping when there is one, straight into the raw input without,
// alike. The bindings' dead zone makes half a stick read 0.3.
TEST(InputScriptReplay, GamepadLinesDriveBindingsInTheirFramesWithOrWithoutSdlsController) {
  for (const bool throughSdl : {true, false}) {
    SCOPED_TRACE(throughSdl ? "through SDL" : "straight");
    BindingParseResult bindings =
        parseBindings("button Use gamepad RightShoulder\naxis MoveH gamepad LeftX\naxis CamY gamepad RightY\n");
    InputTestWorld w(std::move(bindings.table));
    std::optional<VirtualGamepad> pad;
    // The pad is declared after the world, so it is destroyed first, while the raw input it was
    // built on still exists.
    if (throughSdl) pad.emplace(w.input->raw());
    auto* journal = w.t.spawn("journal").addComponent<InputJournal>();
    w.input->playScript(script(
        "2 tap gamepad RightShoulder\n"
        "3 axis gamepad LeftX -0.5\n3 axis gamepad RightY 0.25\n4 axis gamepad LeftX 0\n4 axis gamepad RightY 0\n"
        "5 press gamepad RightShoulder\n6 release gamepad RightShoulder\n"));
    w.t.step(7);
    EXPECT_THAT(journal->notes,
                ElementsAre("Use down@2", "Use up@2", "MoveH -0.3@3", "CamY 0.06@3", "Use down@5", "Use up@6"));
  }
}

TEST(InputScriptReplay, ScriptStartedLaterCountsFromTheNextFrame) {
  InputTestWorld w;
  auto* journal = w.t.spawn("journal").addComponent<InputJournal>();
  w.t.step(10);
  EXPECT_FALSE(w.input->scriptFinished()) << "no script given";
  // Ten frames have passed, so script frame 1 is world frame 11 and script frame 3 is 13. Two
  // steps end at 12, with the release still to come.
  w.input->playScript(script("1 press Use\n3 release Use\n"));
  w.t.step(2);
  EXPECT_FALSE(w.input->scriptFinished());
  w.t.step();
  EXPECT_TRUE(w.input->scriptFinished());
  EXPECT_THAT(journal->notes, ElementsAre("Use down@11", "Use up@13"));
}

TEST(InputScriptReplay, ReplacingAScriptLetsGoOfWhatTheOldOneHeld) {
  InputTestWorld w;
  w.input->playScript(script("1 press Use\n1 axis MoveH 1\n"));
  w.t.step();
  // Stops here if nothing is held, since the checks below would then prove nothing about letting
  // go.
  ASSERT_TRUE(VirtualInput::button("Use"));
  w.input->playScript(script("5 tap key Space\n"));
  w.t.step();
  EXPECT_TRUE(VirtualInput::buttonUp("Use"));
  EXPECT_EQ(VirtualInput::axis("MoveH"), 0.0f);
}

// A small game: walks with MoveH in fixed steps, jumps a random height on Jump, counts finger
// taps and N presses, keeps the typed text.
struct Walker : Component {
  float x = 0, height = 0;
  int jumps = 0, taps = 0, toggles = 0;
  std::string typed;

  // At full stick one frame adds 0.1, which is one fixed step of 0.02 s times the speed of 5.
  void fixedUpdate() override { x += VirtualInput::axis("MoveH") * 5 * Time::deltaTime(); }
  void update() override {
    if (VirtualInput::buttonDown("Jump")) {
      ++jumps;
      height += Random::range(0.5f, 2.0f);
    }
    if (Input::keyDown(KeyCode::N)) ++toggles;
    // The comparison adds 0 or 1. A drag over several frames counts once, at its first frame; a
    // finger that begins and ends within one frame reads Ended and would not count.
    for (const Touch& t : Input::touches()) taps += t.phase == TouchPhase::Began;
    typed += Input::typedText();
  }
};

struct WalkerState {
  float x, height;
  int jumps, taps, toggles;
  std::string typed;
  // Compares floats exactly, with no tolerance: a repeated run must match to the last bit.
  friend bool operator==(const WalkerState&, const WalkerState&) = default;
};

constexpr std::string_view kWalk =
    "# walk right, jump twice on the way, tap the screen, name the save\n"
    "1 axis MoveH 1\n"
    "5 tap key Space\n"
    "+3 drag 100 100 200 100 4\n"
    "10 tap key N\n"
    "11 axis MoveH -0.5\n"
    "12 press Jump\n"
    "15 release Jump\n"
    "15 type \"Машина 1\"\n"
    "20 axis MoveH 0\n";

WalkerState runWalk(std::uint32_t seed) {
  // The generator is reached through static calls and outlives a world. Without seeding here, the
  // second run would go on from where the first stopped and draw other heights.
  Random::seed(seed);
  BindingParseResult bindings = parseBindings("button Jump key Space\n");
  InputTestWorld w(std::move(bindings.table));
  auto* walker = w.t.spawn("walker").addComponent<Walker>();
  w.input->playScript(script(kWalk));
  w.t.step(25);
  // Copies the values out in the member order of WalkerState, because the walker goes away with
  // the world when this returns.
  return {walker->x, walker->height, walker->jumps, walker->taps, walker->toggles, walker->typed};
}

TEST(InputScriptReplay, SameScriptAndSeedGiveTheSameRun) {
  const WalkerState first = runWalk(42);
  const WalkerState second = runWalk(42);
  EXPECT_EQ(first, second);
  // And the run did what the script says: 10 frames at +1, 9 at -0.5, 0.1 per frame at full stick.
  EXPECT_NEAR(first.x, 10 * 0.1f - 9 * 0.05f, 1e-4f);
  // One jump comes from the Space tap through the binding, the other from pressing Jump by name.
  // Holding it from frame 12 to 15 is a single down edge.
  EXPECT_EQ(first.jumps, 2);
  EXPECT_EQ(first.taps, 1);
  EXPECT_EQ(first.toggles, 1);
  EXPECT_EQ(first.typed, "Машина 1");
  // Each jump adds at least 0.5 and at most 2, so two of them land between 1 and 4; the seed
  // decides where.
  EXPECT_GT(first.height, 1.0f);
}

}  // namespace
}  // namespace gw::test
