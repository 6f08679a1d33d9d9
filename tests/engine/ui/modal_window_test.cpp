// The window stack: only the top window is live (pointers, the game's input, the draw order),
// and its keys close it the way its close button does.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "engine/input/input.h"
#include "engine/input/virtual_input.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/modal_window.h"
#include "engine/ui/on_screen_button.h"
#include "tests/engine/ui/ui_fixture.h"

namespace gw::test {
namespace {

// The points are chosen by what they overlap. kInWindow is the centre of the inner button and also
// lies inside the Confirm panel used later. kBesideWindowButton is in the window but on neither of
// those, and kInView is on no widget at all.
constexpr Rect kHudButton{50, 50, 200, 200}, kWindowArea{700, 300, 500, 500}, kInnerButton{800, 400, 200, 100};
constexpr Vec2 kOnHud{150, 150}, kInWindow{900, 450}, kBesideWindowButton{1100, 700}, kInView{1600, 900};

// Members are initialised in the order written, so the window must stand before the inner button
// and the modal that use it. Counters stand for what the game would do on a click.
struct WindowStack : UiFixture {
  int hudClicks = 0, windowClicks = 0;
  GameObject& hud = panel("HudButton", kHudButton);
  GameObject& window = panel("Window", kWindowArea);
  GameObject& inner = panel("Inner", kInnerButton, &window);
  ModalWindow& modal = *window.addComponent<ModalWindow>(ModalWindowDef{.closingNames = {"Saves"}});
  std::unique_ptr<VirtualInputFeed> keys = VirtualInput::openFeed();

  WindowStack() {
    hud.addComponent<Button>()->onClick().addListener([this] { ++hudClicks; });
    inner.addComponent<Button>()->onClick().addListener([this] { ++windowClicks; });
    // Every test begins with the window closed. The step lets the change take effect before a test
    // opens it again.
    window.setActive(false);
    t.step();
  }
  // The step between press and release gives one whole frame in which the key is down. The last
  // step lets the release be seen before the caller checks anything.
  void tapName(const char* name) {
    keys->press(name);
    t.step();
    keys->release(name);
    t.step();
  }
};

TEST_F(WindowStack, AnOpenWindowTakesEveryPressAndOnlyItsOwnWidgetsReactToThem) {
  window.setActive(true);
  t.step();
  EXPECT_EQ(ui.topWindow(), &modal);
  click(kOnHud);
  EXPECT_EQ(hudClicks, 0) << "the HUD under the window takes no click";
  // No widget is here, yet the finger is claimed while the window is open, so the game must not
  // treat it as a touch on the world.
  press(kInView, 1);
  EXPECT_TRUE(Input::pointerClaimed(1)) << "a finger beside the window touches no world";
  EXPECT_FALSE(VirtualInput::button("Use"));
  release(kInView, 1);
  click(kInWindow);
  EXPECT_EQ(windowClicks, 1);

  // The same click and press now give the opposite results, which shows that the window blocked
  // them and not the layout.
  window.setActive(false);
  t.step();
  click(kOnHud);
  EXPECT_EQ(hudClicks, 1);
  press(kInView, 1);
  EXPECT_FALSE(Input::pointerClaimed(1));
  release(kInView, 1);
}

// Held by a finger when the window opens, an on-screen button lets go and stays let go, even
// after the window closes under the same finger.
TEST_F(WindowStack, ControlsHeldOutsideTheWindowLetGoWhenItOpens) {
  hud.addComponent<OnScreenButton>("Use");
  press(kOnHud, 3);
  ASSERT_TRUE(VirtualInput::button("Use"));
  // Two kinds of input are held before the window opens: a finger on a control, and a key and an
  // axis from a feed.
  keys->press("Jump");
  keys->setAxis("MoveH", 1);
  window.setActive(true);
  t.step();
  EXPECT_TRUE(VirtualInput::buttonUp("Use"));
  EXPECT_FALSE(VirtualInput::button("Jump")) << "scripts and other feeds are held too";
  EXPECT_EQ(VirtualInput::axis("MoveH"), 0.0f);

  window.setActive(false);
  t.step();
  t.step();
  // The two kinds come back differently. The finger has to press again before "Use" counts, while
  // the feed still holds "Jump" and the axis, so those return by themselves.
  EXPECT_FALSE(VirtualInput::button("Use"));
  EXPECT_TRUE(VirtualInput::button("Jump"));
  EXPECT_EQ(VirtualInput::axis("MoveH"), 1.0f);
  release(kOnHud, 3);
}

TEST_F(WindowStack, BackAndItsOwnKeysCloseTheTopWindowByItsCloseButtonAndOpenNothingThatFrame) {
  int closes = 0;
  auto* close = inner.getComponent<Button>();
  // The window closes only because this listener hides it, so the keys have to go through the
  // button's click.
  close->onClick().addListener([&] {
    ++closes;
    window.setActive(false);
  });
  modal.setCloseButton(close);
  // "Saves" is listed in closingNames of the fixture's window. "Back" is not, and works all the
  // same.
  for (const char* name : {"Back", "Saves"}) {
    SCOPED_TRACE(name);
    window.setActive(true);
    t.step();
    keys->press(name);
    t.step();
    EXPECT_FALSE(window.activeSelf());
    EXPECT_TRUE(ui.windowClosedThisFrame());
    // The closing key is still down in this frame and might also be one that opens a window.
    // Opening is allowed again after the next step.
    EXPECT_FALSE(ModalWindow::mayOpen()) << "the key that closed it must not open another";
    keys->release(name);
    t.step();
    EXPECT_TRUE(ModalWindow::mayOpen());
  }
  // One click for each key: a key held over several checks must not click twice.
  EXPECT_EQ(closes, 2);

  window.setActive(true);
  t.step();
  tapName("Catalogue");
  EXPECT_TRUE(window.activeSelf()) << "another window's key neither closes this one nor acts";
}

TEST_F(WindowStack, AHiddenCloseButtonKeepsTheWindowOpen) {
  auto* close = inner.getComponent<Button>();
  modal.setCloseButton(close);
  // The window now has a close button that cannot be clicked, and "Back" respects that instead of
  // hiding the window directly.
  inner.setActive(false);
  window.setActive(true);
  t.step();
  tapName("Back");
  EXPECT_TRUE(window.activeSelf());
}

// A window opened over another stacks above it: the one below waits, unlive, until the top closes.
TEST_F(WindowStack, AWindowOpenedOverAnotherIsLiveUntilItClosesThenTheOneBelowIs) {
  GameObject& confirm = panel("Confirm", {750, 350, 300, 300});
  int confirmClicks = 0;
  confirm.addComponent<Button>()->onClick().addListener([&] { ++confirmClicks; });
  confirm.setActive(false);
  // No close button is set here, so "Back" hides this window itself further down.
  auto* top = confirm.addComponent<ModalWindow>();
  window.setActive(true);
  t.step();
  confirm.setActive(true);
  t.step();
  EXPECT_EQ(ui.topWindow(), top);
  click(kBesideWindowButton);
  EXPECT_EQ(windowClicks, 0);
  // This point is over both Confirm and the inner button below it, so a click that leaked through
  // would raise windowClicks.
  click(kInWindow);
  EXPECT_EQ(confirmClicks, 1);
  EXPECT_EQ(windowClicks, 0);

  tapName("Back");
  EXPECT_FALSE(confirm.activeSelf());
  EXPECT_TRUE(window.activeSelf());
  EXPECT_EQ(ui.topWindow(), &modal);
  click(kInWindow);
  EXPECT_EQ(windowClicks, 1);
}

TEST_F(WindowStack, ScriptsFindWidgetsUnderTheWindowCovered) {
  window.setActive(true);
  t.step();
  const WidgetLookup hudButton = ui.locateWidget("HudButton");
  EXPECT_EQ(hudButton.result, WidgetLookup::Result::Covered);
  // The lookup also names the window in the way, so a script can tell which one to close.
  EXPECT_EQ(hudButton.coveringWindow, "Window");
  EXPECT_EQ(ui.locateWidget("Inner").result, WidgetLookup::Result::Shown);
}

// Everything else is drawn first and dimmed; the window comes last, whatever canvas it is in.
TEST_F(WindowStack, TheTopWindowIsDrawnLastOverADimmedScreen) {
  window.getComponent<Image>()->setColor({0, 1, 0, 1});
  // By sibling order and by canvas order the window would be drawn under both the HUD and the
  // overlay. Only its place as top window can bring it last.
  window.transform().setSiblingIndex(0);  // under the HUD button in its canvas's order
  Canvas& above = createCanvas("Above");
  above.setSortingOrder(5);
  GameObject& overlay = createWidget("Overlay", &above.transform(), RectLayout::stretch());
  overlay.addComponent<Image>()->setColor({1, 0, 0, 1});
  window.setActive(true);
  t.step();
  const UiDrawList& list = ui.buildDrawList();
  // Gives the index of the first vertex in that colour, or the vertex count if there is none.
  const auto firstOf = [&](Color32 colour) {
    const auto it =
        std::find_if(list.vertices.begin(), list.vertices.end(), [&](const UiVertex& v) { return v.color == colour; });
    return it - list.vertices.begin();
  };
  const auto redOverlay = firstOf({255, 0, 0, 255}), greenWindow = firstOf({0, 255, 0, 255});
  const auto dim =
      std::find_if(list.vertices.begin(), list.vertices.end(),
                   [](const UiVertex& v) {
                     // The dimming layer is recognised as black that is neither fully clear nor
                     // fully opaque.
                     return v.color.r == 0 && v.color.g == 0 && v.color.b == 0 && v.color.a > 0 && v.color.a < 255;
                   }) -
      list.vertices.begin();
  // Proves the window was found. The two comparisons after it then prove the same for the dimming
  // and the overlay, since a missing one would have the vertex count as its index.
  ASSERT_LT(greenWindow, static_cast<long>(list.vertices.size()));
  EXPECT_LT(redOverlay, dim);
  EXPECT_LT(dim, greenWindow);
}

}  // namespace
}  // namespace gw::test
