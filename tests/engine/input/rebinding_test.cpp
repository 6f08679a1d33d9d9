// Binding again: the slots a table offers, overrides applied to the shipped table and kept as
// text (what the preferences hold), and the wait for the next key that answers "press the new
// key".
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/input/binding_slots.h"
#include "engine/input/input.h"
#include "engine/input/virtual_input.h"
#include "tests/engine/input/input_test_world.h"

namespace gw::test {
namespace {

using ::testing::HasSubstr;

// Checks how the shipped bindings are shown, changed and asked for anew. bindingSlots lists the
// controls of an action or of one half of an axis, such as "MoveV+"; withOverrides returns a table
// with some slots replaced, and setBindings puts it to use. formatOverrides and parseOverrides
// carry the replacements to text and back, keyed by slot names such as "Jump.key1". The
// ControlListener catches the next accepted press during a step and keeps it from the bindings.
std::string shown(const std::optional<ButtonControl>& control) { return control ? controlText(*control) : "-"; }

struct SlotCase {
  std::string action;
  // A slot without a control is written as "-". Halves of an axis list two keys and no pad.
  std::vector<std::string> controls;  // key1, key2[, pad]
  std::size_t modifiersOfKey1 = 0;
};

// GoogleTest finds this by argument-dependent lookup and prints the action alone when a case
// fails, not the whole struct.
void PrintTo(const SlotCase& c, std::ostream* os) { *os << c.action; }

class ShippedSlots : public ::testing::TestWithParam<SlotCase> {};

TEST_P(ShippedSlots, ShowWhatTheTableBinds) {
  const std::vector<BindingSlot> slots = bindingSlots(loadDesktopBindings(), GetParam().action);
  std::vector<std::string> controls;
  for (const BindingSlot& slot : slots) controls.push_back(shown(slot.control));
  EXPECT_EQ(controls, GetParam().controls);
  // The comparison above does not stop the test when it fails, so this guards the access to
  // slots[0].
  ASSERT_FALSE(slots.empty());
  EXPECT_EQ(slots[0].modifiers.size(), GetParam().modifiersOfKey1);
}

INSTANTIATE_TEST_SUITE_P(Actions, ShippedSlots,
                         ::testing::Values(SlotCase{"Jump", {"key Space", "-", "gamepad A"}},
                                           SlotCase{"Use", {"mouse Left", "key E", "gamepad RightShoulder"}},
                                           SlotCase{"Remove", {"mouse Right", "-", "gamepad LeftShoulder"}},
                                           // Z with either Control is one slot
                                           SlotCase{"Undo", {"key Z", "-", "gamepad B"}, 2},
                                           SlotCase{"MoveV+", {"key W", "key UpArrow"}},
                                           SlotCase{"MoveH-", {"key A", "key LeftArrow"}},
                                           SlotCase{"Slot3", {"key Alpha3", "-", "-"}}),
                         [](const auto& info) {
                           // Test names may not contain '+' or '-', so "MoveV+" becomes "MoveVP"
                           // and "MoveH-" becomes "MoveHN".
                           std::string name = info.param.action;
                           for (char& c : name)
                             if (c == '+' || c == '-') c = c == '+' ? 'P' : 'N';
                           return name;
                         });

TEST(BindingSlots, NamesTheTableDoesNotBindHaveNone) {
  const BindingTable table = loadDesktopBindings();
  // An unknown name gives an empty list, not a list of empty slots, so callers must check before
  // they index.
  EXPECT_TRUE(bindingSlots(table, "Fly").empty());
  EXPECT_TRUE(bindingSlots(table, "CamX+").empty()) << "mouse motion is no key pair";
}

BindingTable shipped() { return loadDesktopBindings(); }

TEST(BindingOverrides, RebindMoveAddAndDropControls) {
  // An empty value unbinds the slot, while a slot that is not named keeps its default. Remove.key2
  // was empty before, so an override can also fill a slot.
  const BindingOverrides overrides{
      {"Undo.key1", KeyCode::K}, {"MoveV+.key1", KeyCode::I}, {"Remove.key2", KeyCode::Q}, {"Jump.pad", std::nullopt}};
  const BindingTable table = withOverrides(shipped(), overrides);
  // Index 0 is key1, 1 is key2 and 2 is the pad. The index is not checked, so only names and slots
  // the table has may be passed.
  const auto slot = [&](std::string_view action, std::size_t i) {
    return shown(bindingSlots(table, action)[i].control);
  };
  EXPECT_EQ(slot("Undo", 0), "key K");
  // Replacing the key leaves the modifiers of the slot alone.
  EXPECT_EQ(bindingSlots(table, "Undo")[0].modifiers.size(), 2u) << "both Controls still needed";
  EXPECT_EQ(slot("MoveV+", 0), "key I");
  EXPECT_EQ(slot("MoveV-", 0), "key S") << "the other key of the pair stays";
  EXPECT_EQ(slot("Remove", 1), "key Q");
  EXPECT_EQ(slot("Jump", 2), "-");
  EXPECT_EQ(slot("Jump", 0), "key Space");
}

TEST(BindingOverrides, ARebindingActsFromTheNextFrameAndTheOldKeyNoLonger) {
  InputTestWorld w(shipped());
  // Starts from the defaults and not from the table in use, so a new set of overrides replaces the
  // old set instead of piling up on it. setBindings leaves defaultBindings as it was, which the
  // way back below depends on.
  w.input->setBindings(withOverrides(w.input->defaultBindings(), {{"MoveV+.key1", KeyCode::I}}));
  RawInputState& raw = w.input->raw();
  raw.pressKey(KeyCode::W);
  w.t.step();
  EXPECT_EQ(VirtualInput::axis("MoveV"), 0.0f) << "W is no longer bound";
  raw.releaseKey(KeyCode::W);
  raw.pressKey(KeyCode::I);
  w.t.step();
  EXPECT_EQ(VirtualInput::axis("MoveV"), 1.0f);
  w.input->setBindings(w.input->defaultBindings());
  w.t.step();
  EXPECT_EQ(VirtualInput::axis("MoveV"), 0.0f) << "back to the defaults, I is let go";
}

TEST(BindingOverrides, TextReadsBackAsWritten) {
  const BindingOverrides overrides{{"Undo.key1", KeyCode::K},
                                   {"Use.key1", MouseButton::Middle},
                                   {"Grab.pad", GamepadButton::DPadUp},
                                   {"Jump.pad", std::nullopt}};
  const std::string text = formatOverrides(overrides);
  // Entries come out sorted by slot name, not in the order listed above, and an unbound slot is
  // written as "none" so that it differs from one left at its default.
  EXPECT_EQ(text, "Grab.pad=gamepad DPadUp;Jump.pad=none;Undo.key1=key K;Use.key1=mouse Middle");
  const OverridesParse parsed = parseOverrides(text, shipped());
  // The message is built only when the check fails, so front() is not called on an empty list.
  EXPECT_TRUE(parsed.problems.empty()) << parsed.problems.front();
  EXPECT_EQ(parsed.overrides, overrides);
  EXPECT_TRUE(parseOverrides("", shipped()).overrides.empty());
}

struct BadEntry {
  std::string entry;
  // Matched as a substring, so a case names just the part of the message that tells its reason.
  std::string problem;  // a part of it
};

void PrintTo(const BadEntry& bad, std::ostream* os) { *os << ::testing::PrintToString(bad.entry); }

class BadOverrideEntries : public ::testing::TestWithParam<BadEntry> {};

// Each bad entry sits between two good ones, which still count.
TEST_P(BadOverrideEntries, AreLeftOutWithTheReason) {
  // The table is passed in because slot names are checked against it. The last entry has spaces
  // around its name and value, which must not matter.
  const OverridesParse parsed =
      parseOverrides("Jump.key1=key J;" + GetParam().entry + "; Grab.key1 = key H ", shipped());
  // Stops the test if there is no problem to read at index 0.
  ASSERT_EQ(parsed.problems.size(), 1u);
  EXPECT_THAT(parsed.problems[0], HasSubstr(GetParam().problem));
  EXPECT_EQ(parsed.overrides, (BindingOverrides{{"Jump.key1", KeyCode::J}, {"Grab.key1", KeyCode::H}}));
}

// What a slot accepts depends on its kind: key slots of a button take a key or a mouse button, pad
// slots take a controller button, and halves of an axis take a key and cannot be "none". Tests are
// named by index, since the entries hold characters a test name may not have.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadOverrideEntries,
    ::testing::Values(BadEntry{"Fly.key1=key F", "names no control of this game; skipped"},
                      BadEntry{"Jump.key7=key F", "names no control"}, BadEntry{"Use.key2", "no '='"},
                      BadEntry{"Use.key2=key Spacebar", "unknown key 'Spacebar'); Use.key2 keeps its default"},
                      BadEntry{"Use.key2=key", "expected a key name"}, BadEntry{"Use.key2=key E E", "unexpected 'E'"},
                      BadEntry{"Use.pad=key E", "takes a controller button"},
                      BadEntry{"Use.key2=gamepad A", "takes a key or a mouse button"},
                      BadEntry{"MoveH+.key1=mouse Left", "takes a key"},
                      BadEntry{"MoveH+.key1=none", "cannot be left unbound"}),
    [](const auto& info) { return "Entry" + std::to_string(info.index); });

// The frame a key answers the wait, and while it stays held, no binding sees it: Escape that
// cancels does not also go "Back".
TEST(ControlListener, TakesTheNextAcceptedPressAndHidesItFromTheBindings) {
  InputTestWorld w(shipped());
  RawInputState& raw = w.input->raw();
  ControlListener& listener = w.input->controlListener();
  // The filter returns true for a control it accepts. A refused press leaves the wait open, so the
  // user can simply press another key.
  listener.listen([](const ButtonControl& c) { return c != ButtonControl(KeyCode::LeftControl); });
  raw.pressKey(KeyCode::LeftControl);
  w.t.step();
  EXPECT_TRUE(listener.listening()) << "a key the filter refuses is no answer";
  EXPECT_FALSE(listener.takeCaught());

  raw.pressKey(KeyCode::Escape);
  // The press is caught during the step, not at pressKey, so the listener has an answer only after
  // a frame has run.
  w.t.step();
  EXPECT_FALSE(listener.listening());
  EXPECT_EQ(listener.takeCaught(), ButtonControl(KeyCode::Escape));
  // takeCaught empties what it returns, so a caller must keep the result of the first call.
  EXPECT_FALSE(listener.takeCaught()) << "handed over once";
  EXPECT_FALSE(VirtualInput::button("Back"));
  w.t.step();
  EXPECT_FALSE(VirtualInput::button("Back")) << "still held: still hidden";

  raw.releaseKey(KeyCode::Escape);
  raw.releaseKey(KeyCode::LeftControl);
  // A frame with both keys up is needed before the next press, because hiding lasts while the keys
  // are held.
  w.t.step();
  raw.pressKey(KeyCode::Space);
  w.t.step();
  EXPECT_TRUE(VirtualInput::buttonDown("Jump")) << "once every key is up the bindings act again";
}

TEST(ControlListener, CatchesAControllerButtonAndCanBeCancelled) {
  InputTestWorld w(shipped());
  RawInputState& raw = w.input->raw();
  ControlListener& listener = w.input->controlListener();
  listener.listen([](const ButtonControl&) { return true; });
  raw.pressGamepadButton(GamepadButton::Y);
  w.t.step();
  EXPECT_EQ(listener.takeCaught(), ButtonControl(GamepadButton::Y));
  EXPECT_FALSE(VirtualInput::button("SwitchRotation"));
  // Lets go of the caught button and runs a frame, so that no hiding from the first half reaches
  // the second.
  raw.releaseGamepadButton(GamepadButton::Y);
  w.t.step();

  listener.listen([](const ButtonControl&) { return true; });
  // Cancelling before any press catches nothing and hides nothing, so Space reaches Jump in the
  // very next frame.
  listener.cancel();
  raw.pressKey(KeyCode::Space);
  w.t.step();
  EXPECT_FALSE(listener.takeCaught());
  EXPECT_TRUE(VirtualInput::buttonDown("Jump"));
}

}  // namespace
}  // namespace gw::test
