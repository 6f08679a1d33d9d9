// The UI's turn inside the input frame: presses that land on a widget are the UI's, a focused
// text field has the keyboard (held edit keys repeat), and input scripts address widgets by name.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "engine/input/input.h"
#include "engine/input/virtual_input.h"
#include "engine/platform/log.h"
#include "engine/ui/button.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "tests/engine/ui/ui_fixture.h"

namespace gw::test {
namespace {

constexpr Rect kPanel{0, 0, 400, 200};
constexpr Vec2 kOnPanel{100, 100}, kInView{1000, 600};

struct ClaimFixture : UiFixture {
  GameObject& window = panel("window", kPanel);
  void pressMouse(MouseButton button, Vec2 at) {
    raw.moveMouseTo(at);
    raw.pressMouseButton(button);
    t.step();
  }
  void releaseMouse(MouseButton button) {
    raw.releaseMouseButton(button);
    t.step();
  }
};

TEST_F(ClaimFixture, AMousePressOnAWidgetNeverReachesTheBindings) {
  for (MouseButton button : {MouseButton::Left, MouseButton::Right}) {
    pressMouse(button, kOnPanel);
    EXPECT_FALSE(VirtualInput::button("Use") || VirtualInput::button("Remove"));
    raw.moveMouseTo(kInView);  // held on into the view: still the UI's press
    t.step();
    EXPECT_FALSE(VirtualInput::button("Use") || VirtualInput::button("Remove"));
    releaseMouse(button);
    EXPECT_FALSE(VirtualInput::buttonUp("Use") || VirtualInput::buttonUp("Remove"));
  }
  pressMouse(MouseButton::Left, kInView);
  EXPECT_TRUE(VirtualInput::buttonDown("Use"));
  pressMouse(MouseButton::Right, kInView);
  EXPECT_TRUE(VirtualInput::buttonDown("Remove"));
}

TEST_F(ClaimFixture, AFingerOnAWidgetIsClaimedUntilItLifts) {
  press(kOnPanel, 0);
  press(kInView, 1);
  EXPECT_TRUE(Input::pointerClaimed(0));
  EXPECT_FALSE(Input::pointerClaimed(1));
  release(kOnPanel, 0);
  t.step();
  EXPECT_FALSE(Input::pointerClaimed(0));
  release(kInView, 1);
}

// With mouse look the cursor is captured: the mouse points at nothing, so a press is the game's
// even over a panel, and motion turns the view.
TEST_F(ClaimFixture, ACapturedMousePressesNoWidget) {
  int clicks = 0;
  window.addComponent<Button>()->onClick().addListener([&clicks] { ++clicks; });
  input.pointerCapture().setMouseLook(true);
  t.step();
  ASSERT_TRUE(input.pointerCapture().captured());
  pressMouse(MouseButton::Left, kOnPanel);
  EXPECT_TRUE(VirtualInput::buttonDown("Use"));
  releaseMouse(MouseButton::Left);
  EXPECT_EQ(clicks, 0);

  PointerRequest windowOpen = Input::requestPointer();
  t.step();
  pressMouse(MouseButton::Left, kOnPanel);
  releaseMouse(MouseButton::Left);
  EXPECT_EQ(clicks, 1);
}

struct FocusFixture : UiFixture {
  GameObject& box = panel("name", {0, 0, 400, 60});
  InputField& field = *box.addComponent<InputField>();

  void SetUp() override {
    field.setTextComponent(createWidget("text", &box.transform(), RectLayout::stretch()).addComponent<Text>());
  }
  void holdKey(KeyCode key, int frames) {
    raw.pressKey(key);
    t.step(frames);
    raw.releaseKey(key);
    t.step();
  }
};

TEST_F(FocusFixture, KeysTypeIntoAFocusedFieldAndDriveNothingElse) {
  click({10, 10});
  ASSERT_TRUE(field.isFocused());
  raw.pressKey(KeyCode::W);
  raw.typeText("w");
  t.step();
  EXPECT_EQ(field.text(), "w");
  EXPECT_EQ(VirtualInput::axis("MoveV"), 0);
  EXPECT_FALSE(Input::key(KeyCode::W));

  click(kInView);  // the edit ends; the key still held walks again
  EXPECT_FALSE(field.isFocused());
  EXPECT_EQ(VirtualInput::axis("MoveV"), 1);
  EXPECT_TRUE(Input::key(KeyCode::W));
}

// Frames of 0.02 s: Backspace deletes on the press, then from 0.5 s on every 1/30 s.
TEST_F(FocusFixture, AHeldBackspaceRepeatsOnTheFrameClock) {
  click({10, 10});
  field.setText(std::string(20, 'x'));
  holdKey(KeyCode::Backspace, 20);  // held for 0.38 s: the press alone
  EXPECT_EQ(field.text().size(), 19u);
  holdKey(KeyCode::Backspace, 35);  // held for 0.68 s: the press and six repeats
  EXPECT_EQ(field.text().size(), 12u);
}

struct ScriptFixture : UiFixture {
  GameObject& buttonObject = panel("Save", kPanel);
  int clicks = 0;
  LogCapture log;
  void SetUp() override {
    buttonObject.addComponent<Button>()->onClick().addListener([this] { ++clicks; });
  }
  void start(std::string_view text) {
    InputScriptParse parsed = parseInputScript(text);
    ASSERT_TRUE(parsed.errors.empty());
    parsed.script.source = "walk.txt";
    input.playScript(std::move(parsed.script));
  }
};

TEST_F(ScriptFixture, AScriptClicksAWidgetByName) {
  ui.setScreenSize({960, 540});  // the centre is found on the screen as it is now
  start("1 click ui Save\n2 press ui Save 4\n3 release ui Save 4\n");
  t.step(4);
  EXPECT_EQ(clicks, 2);
  EXPECT_FALSE(input.scriptFailed());
}

TEST_F(ScriptFixture, AMissingWidgetStopsTheScriptAtItsLine) {
  start("1 click ui Save\n# then\n2 click ui Load\n3 click ui Save\n");
  t.step(4);
  EXPECT_TRUE(input.scriptFailed());
  EXPECT_EQ(clicks, 1) << "nothing after the failed line plays";
  EXPECT_TRUE(
      log.contains("input script walk.txt line 3: cannot act on widget 'Load' at frame 2: there is no such "
                   "widget; the script stops"));
}

TEST_F(ScriptFixture, AHiddenWidgetStopsTheScript) {
  start("1 click ui Save\n2 click ui Save\n");
  t.step();
  buttonObject.setActive(false);
  t.step();
  EXPECT_TRUE(input.scriptFailed());
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(log.contains("line 2: cannot act on widget 'Save' at frame 2: it is hidden"));
}

}  // namespace
}  // namespace gw::test
