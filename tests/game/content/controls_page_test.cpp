// The Controls page as a player uses it, in the sandbox's pause menu: a cell waits for the next
// key or button, a control another action has is swapped, one the game keeps is refused,
// Escape cancels without closing the page, Reset brings the shipped controls back, and a new
// binding acts at once.
#include <gtest/gtest.h>

#include "engine/input/virtual_input.h"
#include "engine/platform/preferences.h"
#include "engine/ui/text.h"
#include "game/settings/control_bindings.h"
#include "tests/game/support/sandbox_ui.h"

namespace gw::test {
namespace {

// Each test gets a sandbox of its own and starts on the first page of controls. The order of the
// taps matters: the first run's card is closed first, and then each tap opens the window that
// holds the next button.
class ControlsPageTest : public ::testing::Test {
 protected:
  ControlsPageTest() {
    s.tap("ControlsOverlayOk");
    s.tap("PauseButton");
    s.tap("Settings");
    s.tap("SettingsControls");
  }

  // A slot is the action's name and a column, as in "Jump.key2" or "Jump.pad". A cell that is not
  // on show reads "(hidden)", so a test can state that it sits on another page.
  std::string cell(std::string_view slot) {
    GameObject* widget = s.widget(slot);
    if (!widget) return "(hidden)";
    return widget->getComponentInChildren<Text>()->text();
  }
  std::string status() { return s.widget("ControlsStatus")->getComponent<Text>()->text(); }
  std::string stored() { return Preferences::getString(ControlBindings::kBindingsKey); }

  SandboxUi s;
};

TEST_F(ControlsPageTest, ATakenKeyIsSwappedAndSaidSo) {
  EXPECT_EQ(cell("MoveV+.key1"), "W");
  s.tap("MoveV+.key1");
  EXPECT_EQ(cell("MoveV+.key1"), "…");
  EXPECT_EQ(status(), "Press the new key (Escape cancels)");
  // S already walks back, so the two cells trade keys: S goes to MoveV+ and W to MoveV-, and
  // neither action is left without one.
  s.pressKey(KeyCode::S);
  EXPECT_EQ(cell("MoveV+.key1"), "S");
  EXPECT_EQ(cell("MoveV-.key1"), "W");
  EXPECT_EQ(status(), "Swapped with: Walk back");
  // Only the slots that changed are stored, not the whole table.
  EXPECT_EQ(stored(), "MoveV+.key1=key S;MoveV-.key1=key W");
  EXPECT_TRUE(s.widget("ControlsPage")) << "the answering key does nothing else";
}

TEST_F(ControlsPageTest, EscapeCancelsAndKeptKeysAreRefused) {
  s.tap("Jump.key1");
  s.pressKey(KeyCode::Escape);
  EXPECT_TRUE(s.widget("ControlsPage")) << "Escape that cancels does not also close the page";
  EXPECT_EQ(cell("Jump.key1"), "Space");
  EXPECT_EQ(status(), "");

  // A refusal also ends the wait, as the cell shows its old key again, so each round has to tap
  // the cell anew.
  for (const KeyCode kept : {KeyCode::F11, KeyCode::F12}) {
    s.tap("Jump.key1");
    s.pressKey(kept);
    EXPECT_EQ(cell("Jump.key1"), "Space");
    EXPECT_EQ(status(), "That control is kept for the game.");
  }
  s.tap("Jump.pad");
  s.pressGamepad(GamepadButton::Start);
  EXPECT_EQ(cell("Jump.pad"), "A") << "Start pauses";
  // Neither the cancel nor the refusals wrote a binding.
  EXPECT_EQ(stored(), "");

  s.pressKey(KeyCode::Escape);
  EXPECT_FALSE(s.widget("ControlsPage")) << "not waiting, Escape goes back";
  EXPECT_TRUE(s.widget("SettingsWindow"));
}

TEST_F(ControlsPageTest, AControllerButtonIsBoundAndResetBringsTheDefaultsBack) {
  s.tap("Jump.pad");
  // An answer of the wrong kind is passed over and the cell goes on waiting, unlike a kept key,
  // which ends the wait.
  s.pressKey(KeyCode::J);
  EXPECT_EQ(cell("Jump.pad"), "…") << "a key is no answer for a controller cell";
  s.pressGamepad(GamepadButton::Y);
  EXPECT_EQ(cell("Jump.pad"), "Y");
  // Y belonged to SwitchRotation, which gets Jump's old A in return: controller buttons swap as
  // keys do.
  EXPECT_EQ(cell("SwitchRotation.pad"), "A");
  EXPECT_EQ(cell("Undo.key1"), "(hidden)") << "on the next page";
  s.tap("ControlsNext");
  s.tap("Undo.key1");
  EXPECT_EQ(status(), "Press the new key (Escape cancels)");
  s.pressKey(KeyCode::LeftControl);
  EXPECT_EQ(cell("Undo.key1"), "…") << "Ctrl is held with it, no answer";
  s.pressKey(KeyCode::K);
  EXPECT_EQ(cell("Undo.key1"), "Ctrl+K");
  EXPECT_EQ(cell("Slot1.key1"), "1");

  s.tap("ControlsReset");
  EXPECT_EQ(status(), "The default controls are back.");
  // Reset removes the stored entry instead of writing the defaults into it.
  EXPECT_FALSE(Preferences::hasKey(ControlBindings::kBindingsKey));
  EXPECT_EQ(cell("Undo.key1"), "Ctrl+Z");
  // Reset was tapped on the second page, yet the first page's swap is undone too.
  s.tap("ControlsPrevious");
  EXPECT_EQ(cell("Jump.pad"), "A");
  EXPECT_EQ(cell("SwitchRotation.pad"), "Y");
}

TEST_F(ControlsPageTest, ANewBindingActsAtOnce) {
  s.tap("Jump.key2");
  s.pressKey(KeyCode::H);
  s.tap("ControlsBack");
  s.tap("SettingsBack");
  s.tap("Resume");
  ASSERT_FALSE(s.widget("PauseWindow"));
  // H goes straight to the raw input and one step follows, so Jump is read in the frame of the
  // press.
  s.world().findSystem<InputSystem>()->raw().pressKey(KeyCode::H);
  s.step();
  EXPECT_TRUE(VirtualInput::buttonDown("Jump"));
}

}  // namespace
}  // namespace gw::test
