// The bindings table: the shipped file, what a bad line reports, and how bound controls feed
// virtual input frame by frame.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/input/input.h"
#include "engine/input/virtual_input.h"
#include "engine/platform/log.h"
#include "engine/platform/resources.h"
#include "tests/engine/input/input_test_world.h"

namespace gw::test {
namespace {

using ::testing::HasSubstr;

// Parse errors in the shipped file are logged, not returned, by loadDesktopBindings, so the
// capture has to exist before the load.
TEST(DesktopBindings, ShippedTableLoadsCleanAndBindsTheGamesNames) {
  LogCapture log;
  const BindingTable table = loadDesktopBindings();
  EXPECT_EQ(log.count(LogLevel::Error), 0u);

  // Looks through the whole table, because one name may have several bindings, such as Jump on
  // Space and on the controller's A. A modifier on the binding is not compared.
  auto hasButton = [&](std::string_view name, ButtonControl control) {
    for (const ButtonBinding& b : table.buttons)
      if (b.name == name && b.control == control) return true;
    return false;
  };
  EXPECT_TRUE(hasButton("Jump", KeyCode::Space));
  EXPECT_TRUE(hasButton("Use", MouseButton::Left));
  EXPECT_TRUE(hasButton("Remove", MouseButton::Right));
  EXPECT_TRUE(hasButton("SwitchRotation", KeyCode::R));
  EXPECT_TRUE(hasButton("Grab", KeyCode::G));
  EXPECT_TRUE(hasButton("LiftUp", KeyCode::PageUp));
  EXPECT_TRUE(hasButton("LiftDown", KeyCode::PageDown));
  EXPECT_TRUE(hasButton("Unlink", KeyCode::U));
  EXPECT_TRUE(hasButton("Catalogue", KeyCode::Tab));
  // Relies on Alpha1 to Alpha6 having consecutive values in KeyCode: slot 3 is Alpha1 + 2, that is
  // Alpha3.
  for (int slot = 1; slot <= 6; ++slot)
    EXPECT_TRUE(
        hasButton("Slot" + std::to_string(slot), static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha1) + slot - 1)));
  EXPECT_TRUE(hasButton("Jump", GamepadButton::A));
  EXPECT_TRUE(hasButton("Use", GamepadButton::RightShoulder));
  EXPECT_TRUE(hasButton("Remove", GamepadButton::LeftShoulder));
  // The axes are looked up by name alone, so the shipped file can change their controls and scales
  // without breaking this test.
  for (std::string_view axis : {"MoveH", "MoveV", "CamX", "CamY"})
    EXPECT_TRUE(std::any_of(table.axes.begin(), table.axes.end(), [&](const AxisBinding& a) { return a.name == axis; }))
        << axis;
}

// Covers the optional parts in one table: comments on their own line and after a binding, an empty
// line, a quoted name with a space, a line ending in CR LF, and scale and while in either order.
TEST(DesktopBindings, ParsesEveryForm) {
  const BindingParseResult parsed = parseBindings(
      "# comment\n"
      "\n"
      "button Use mouse Left\n"
      "button \"Two Words\" gamepad A while key LeftShift  # trailing comment\r\n"
      "axis MoveH keys D A\n"
      "axis CamY mouse X scale -2.5 while mouse Right\n"
      "axis CamX gamepad RightY while gamepad LeftShoulder scale 3\n");
  // The message is built only when the assertion fails, so front() is not called on an empty list.
  ASSERT_TRUE(parsed.errors.empty()) << describe(parsed.errors.front());
  EXPECT_EQ(parsed.table.buttons, (std::vector<ButtonBinding>{
                                      {"Use", MouseButton::Left, std::nullopt},
                                      {"Two Words", GamepadButton::A, KeyCode::LeftShift},
                                  }));
  // An axis without a scale gets 1. In a key pair the first key is the positive one: "keys D A"
  // makes D push towards 1 and A towards -1.
  EXPECT_EQ(parsed.table.axes, (std::vector<AxisBinding>{
                                   {"MoveH", KeyPairControl{KeyCode::D, KeyCode::A}, 1.0f, std::nullopt},
                                   {"CamY", MouseMotionAxis::X, -2.5f, MouseButton::Right},
                                   {"CamX", GamepadAxis::RightY, 3.0f, GamepadButton::LeftShoulder},
                               }));
}

struct BadLine {
  std::string line;
  std::string message;  // a part of the reported message
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// BadLine. PrintToString quotes and escapes the text, which keeps the case with broken UTF-8
// readable in the output.
void PrintTo(const BadLine& bad, std::ostream* os) { *os << ::testing::PrintToString(bad.line); }

class BadBindingLines : public ::testing::TestWithParam<BadLine> {};

// Each bad line sits between two good ones: it is reported with its number and the rest loads.
TEST_P(BadBindingLines, AreReportedWithTheirLineAndSkipped) {
  const BindingParseResult parsed =
      parseBindings("button Jump key Space\n" + GetParam().line + "\nbutton Use mouse Left\n");
  ASSERT_EQ(parsed.errors.size(), 1u);
  EXPECT_EQ(parsed.errors[0].line, 2);
  EXPECT_THAT(parsed.errors[0].message, HasSubstr(GetParam().message));
  // Only the two good lines are left. A button line that was reported but still bound, such as the
  // one with "scale 2", would make three.
  EXPECT_EQ(parsed.table.buttons.size(), 2u);
}

// Controls that fight: one control behind two names, or a modifier that also acts on its own
// (looking around with the button that removes blocks). And mouse look needs no button at all.
// "Back" shares its keys: it acts only while a window is open, which holds every other name but
// the window's own closing ones.
TEST(DesktopBindings, NoShippedControlActsForTwoThings) {
  const BindingTable table = loadDesktopBindings();
  std::vector<std::pair<ButtonControl, std::string>> uses;
  // Notes which name a control acts for and fails if an earlier use gave the same control another
  // name. The same pair may come again, so two bindings can share one modifier.
  auto use = [&](const ButtonControl& control, const std::string& name) {
    if (name == "Back") return;
    for (const auto& [known, knownName] : uses)
      EXPECT_FALSE(known == control && knownName != name) << name << " and " << knownName;
    uses.emplace_back(control, name);
  };
  // Modifiers are entered under one made-up name, "a modifier". A control that is both a modifier
  // and a button of its own therefore meets two different names in the list and fails, whichever
  // of the two was entered first.
  for (const ButtonBinding& b : table.buttons) use(b.control, b.name);
  for (const ButtonBinding& b : table.buttons)
    if (b.whileHeld) use(*b.whileHeld, "a modifier");
  for (const AxisBinding& a : table.axes) {
    if (a.whileHeld) use(*a.whileHeld, "a modifier");
    if (std::holds_alternative<MouseMotionAxis>(a.control)) {
      EXPECT_FALSE(a.whileHeld) << a.name;
    }
  }
}

// Each case is matched by a part of its message, so the wording around it may change. "nan" is
// listed because number parsers commonly accept it, and a scale of that kind would spoil each
// value it is multiplied with. The cases are named by index, since test names may not hold the
// spaces and quotes of the lines themselves.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadBindingLines,
    ::testing::Values(BadLine{"button Jump key Spacebar", "unknown key 'Spacebar'"},
                      BadLine{"button Use mouse Thumb", "unknown mouse button 'Thumb'"},
                      BadLine{"button Use gamepad Z", "unknown controller button 'Z'"},
                      BadLine{"axis MoveH keys D", "expected a key name"}, BadLine{"axis CamX mouse Z", "X or Y"},
                      BadLine{"axis CamX gamepad LeftZ", "unknown controller axis 'LeftZ'"},
                      BadLine{"axis CamX mouse X scale fast", "scale must be a number"},
                      BadLine{"axis CamX mouse X scale nan", "scale must be a number"},
                      BadLine{"axis CamX mouse X scale 1 scale 2", "unexpected 'scale'"},
                      BadLine{"button Jump key Space scale 2", "unexpected 'scale'"},
                      BadLine{"button Jump key Space while key A while key B", "unexpected 'while'"},
                      BadLine{"button Jump", "expected key, mouse or gamepad"},
                      BadLine{"button Jump keyboard Space", "expected key, mouse or gamepad, not 'keyboard'"},
                      BadLine{"trigger Jump key Space", "starts with button or axis"},
                      BadLine{"button \"\" key Space", "must not be empty"},
                      BadLine{"button \"Jump key Space", "not closed"},
                      BadLine{"button Ju\"mp key Space", "quote inside a word"},
                      BadLine{"button Jump key \xC3\x28", "not valid UTF-8"}),
    [](const auto& info) { return "Line" + std::to_string(info.index); });

TEST(DesktopBindings, MissingTableIsLoggedAndGivesNoBindings) {
  LogCapture log;
  // This setting is static and outlives the test, so it is changed again straight after the load,
  // before the checks.
  Resources::setAssetsDirectory("/nonexistent-gridwright-assets");
  const BindingTable table = loadDesktopBindings();
  Resources::setAssetsDirectory("");
  EXPECT_TRUE(table.buttons.empty() && table.axes.empty());
  EXPECT_TRUE(log.contains("desktop bindings"));
}

// Parses a table that is meant to be good. An error fails the test but does not stop it; the lines
// that did parse are still returned. The move is spelled out because returning a member of a local
// would otherwise copy it.
BindingTable bindings(std::string_view text) {
  BindingParseResult parsed = parseBindings(text);
  EXPECT_TRUE(parsed.errors.empty());
  return std::move(parsed.table);
}

TEST(BoundControls, KeysDriveAnAxis) {
  // Two lines with the same name do not replace each other: both key pairs feed the one axis.
  InputTestWorld w(bindings("axis MoveH keys D A\naxis MoveH keys RightArrow LeftArrow\n"));
  RawInputState& raw = w.input->raw();
  raw.pressKey(KeyCode::D);
  w.t.step();
  EXPECT_EQ(VirtualInput::axis("MoveH"), 1.0f);
  // The new key goes down and the old one up within the same frame, so the axis goes from 1
  // straight to -1 without a frame at 0.
  raw.pressKey(KeyCode::LeftArrow);  // the second pair of the same name
  raw.releaseKey(KeyCode::D);
  w.t.step();
  EXPECT_EQ(VirtualInput::axis("MoveH"), -1.0f);
  raw.releaseKey(KeyCode::LeftArrow);
  w.t.step();
  EXPECT_EQ(VirtualInput::axis("MoveH"), 0.0f);
}

TEST(BoundControls, MouseLookCountsOnlyWhileTheModifierIsHeld) {
  InputTestWorld w(bindings("axis CamY mouse X scale 2 while mouse Right\n"));
  RawInputState& raw = w.input->raw();
  // Gives the pointer a known place first, so the next move is 20 pixels of motion that must not
  // count while the button is up.
  raw.moveMouseTo({100, 100});
  w.t.step();
  raw.moveMouseTo({120, 100});
  w.t.step();
  EXPECT_EQ(VirtualInput::axis("CamY"), 0.0f) << "right button up";

  raw.pressMouseButton(MouseButton::Right);
  raw.moveMouseTo({130, 100});
  w.t.step();
  // Only the 10 pixels from 120 to 130 count. The 20 pixels moved before the press are gone and do
  // not arrive late when the modifier goes down.
  EXPECT_FLOAT_EQ(VirtualInput::axis("CamY"), 10 * kMouseAxisPerPixel * 2);
  // The button is still held but the mouse rests. Motion belongs to one frame, so the axis falls
  // back to 0 instead of keeping its last value as a stick would.
  w.t.step();
  EXPECT_EQ(VirtualInput::axis("CamY"), 0.0f) << "no motion this frame";
}

// The down and up moments come from key and modifier taken together, not from the key alone. W
// stays held throughout; Shift going down starts Sprint, and Shift going up ends it.
TEST(BoundControls, ModifiedButtonFollowsTheModifier) {
  InputTestWorld w(bindings("button Sprint key W while key LeftShift\n"));
  RawInputState& raw = w.input->raw();
  raw.pressKey(KeyCode::W);
  w.t.step();
  EXPECT_FALSE(VirtualInput::button("Sprint"));
  raw.pressKey(KeyCode::LeftShift);
  w.t.step();
  EXPECT_TRUE(VirtualInput::buttonDown("Sprint")) << "the modifier came while the key was held";
  raw.releaseKey(KeyCode::LeftShift);
  w.t.step();
  EXPECT_TRUE(VirtualInput::buttonUp("Sprint"));
}

struct StickCase {
  float raw, expected;
};

class StickDeadZone : public ::testing::TestWithParam<StickCase> {};

TEST_P(StickDeadZone, IsCutAndRescaled) {
  InputTestWorld w(bindings("axis MoveV gamepad LeftY\n"));
  w.input->raw().setGamepadAxis(GamepadAxis::LeftY, GetParam().raw);
  w.t.step();
  EXPECT_NEAR(VirtualInput::axis("MoveV"), GetParam().expected, 1e-6f);
}

// The cases describe a dead zone of 0.2 with the rest stretched back to the full range: 0.6 gives
// (0.6 - 0.2) / (1 - 0.2) = 0.5. The edge value itself still gives 0, the sign is kept, and a full
// push still reaches 1, so the cut costs no top speed.
INSTANTIATE_TEST_SUITE_P(Cases, StickDeadZone,
                         ::testing::Values(StickCase{0.0f, 0.0f}, StickCase{0.15f, 0.0f}, StickCase{-0.2f, 0.0f},
                                           StickCase{0.6f, 0.5f}, StickCase{-1.0f, -1.0f}, StickCase{1.0f, 1.0f}));

TEST(BoundControls, KeyAndControllerButtonOfOneNameCombine) {
  InputTestWorld w(bindings("button Jump key Space\nbutton Jump gamepad A\n"));
  RawInputState& raw = w.input->raw();
  raw.pressKey(KeyCode::Space);
  w.t.step();
  // The hand-over happens inside one frame: at the next step the key is up and the controller
  // button is down. The name stays held without a gap, so no release is reported until the last
  // control lets go.
  raw.pressGamepadButton(GamepadButton::A);
  raw.releaseKey(KeyCode::Space);
  w.t.step();
  EXPECT_TRUE(VirtualInput::button("Jump"));
  EXPECT_FALSE(VirtualInput::buttonUp("Jump")) << "the controller still holds it";
  raw.releaseGamepadButton(GamepadButton::A);
  w.t.step();
  EXPECT_TRUE(VirtualInput::buttonUp("Jump"));
}

// A window over the game (a pause menu, then an ad over it) lets only its own names through:
// what the keys and the stick held is let go, and comes back when the last window closes.
// Keys, the gamepad and any other feed (a script, an on-screen control) alike.
TEST(BoundControls, HoldsOfTheGameLetOnlyTheNamesAllOfThemPass) {
  InputTestWorld w(bindings("button Use key E\nbutton Pause key Escape\naxis CamY gamepad RightX\n"));
  RawInputState& raw = w.input->raw();
  // A source of input beside the keys and the gamepad. Its press and axis value are given once and
  // stay in force, which the last lines of the test rely on.
  const std::unique_ptr<VirtualInputFeed> script = VirtualInput::openFeed();
  raw.pressKey(KeyCode::E);
  raw.setGamepadAxis(GamepadAxis::RightX, 1);
  script->press("Jump");
  script->setAxis("MoveV", 0.5f);
  w.t.step();
  ASSERT_TRUE(VirtualInput::button("Use"));
  ASSERT_TRUE(VirtualInput::button("Jump"));

  // E, the stick and the script are not let go here; the hold alone makes their names read as
  // released, and the game sees an ordinary buttonUp.
  InputHold pause = Input::holdGameInput({"Pause"});
  w.t.step();
  EXPECT_TRUE(VirtualInput::buttonUp("Use"));
  EXPECT_TRUE(VirtualInput::buttonUp("Jump"));
  EXPECT_EQ(VirtualInput::axis("CamY"), 0.0f);
  EXPECT_EQ(VirtualInput::axis("MoveV"), 0.0f);
  raw.pressKey(KeyCode::Escape);
  w.t.step();
  EXPECT_TRUE(VirtualInput::buttonDown("Pause"));
  // Lets Escape go before the ad opens, so the press below is a new one that would count as Pause
  // if the ad let it through.
  raw.releaseKey(KeyCode::Escape);

  // An empty list lets no name pass. With two holds open a name has to be in both lists, so Pause
  // is blocked although the first hold allows it.
  InputHold ad = Input::holdGameInput({});
  w.t.step();
  raw.pressKey(KeyCode::Escape);
  w.t.step();
  EXPECT_FALSE(VirtualInput::button("Pause")) << "the ad lets nothing through";

  // Both holds end before the next step, so that one frame brings back the names of the game. Use
  // was off in the frame before and its key is still down, so it reports a new buttonDown. Escape
  // was pressed under the ad and never released, so Pause is held as well.
  ad.reset();
  pause.reset();
  w.t.step();
  EXPECT_TRUE(VirtualInput::buttonDown("Use")) << "a control still held acts again";
  EXPECT_TRUE(VirtualInput::button("Jump"));
  EXPECT_TRUE(VirtualInput::button("Pause"));
  EXPECT_EQ(VirtualInput::axis("CamY"), 1.0f);
  EXPECT_EQ(VirtualInput::axis("MoveV"), 0.5f);
}

}  // namespace
}  // namespace gw::test
