/*
 * Checks which object receives a pointer's events, and in what order, as presses, moves and
 * releases are routed through overlapping and nested panels. Recorder components append each event
 * with their object's name to one shared log, so a single comparison covers the receivers and the
 * sequence. A raycast picks the target first; the handler is then looked up from that target
 * towards its parents, separately for press, click and drag. Coordinates are screen pixels with y
 * growing upwards.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/rect_mask.h"
#include "tests/engine/ui/ui_fixture.h"

namespace gw::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Writes "<event> <object>" for every pointer event it gets.
struct Recorder : Component,
                  IPointerDownHandler,
                  IPointerUpHandler,
                  IPointerClickHandler,
                  IBeginDragHandler,
                  IDragHandler,
                  IEndDragHandler {
  // Not owned, and note() uses it unchecked, so it must be set before the first event arrives;
  // record() does this.
  std::vector<std::string>* log = nullptr;
  // When false, a drag begins without waiting for the pointer to travel the threshold distance.
  bool threshold = true;
  void note(const char* what) { log->push_back(std::string(what) + " " + gameObject().name()); }
  void onPointerDown(const PointerEventData&) override { note("down"); }
  void onPointerUp(const PointerEventData&) override { note("up"); }
  void onPointerClick(const PointerEventData&) override { note("click"); }
  void onBeginDrag(const PointerEventData&) override { note("begin"); }
  void onDrag(const PointerEventData&) override { note("drag"); }
  void onEndDrag(const PointerEventData&) override { note("end"); }
  bool usesDragThreshold() const override { return threshold; }
};

// Handles clicks but not presses or releases, so those go on to a parent while the click stops
// here.
struct ClickOnly : Component, IPointerClickHandler {
  std::vector<std::string>* log = nullptr;
  void onPointerClick(const PointerEventData&) override { log->push_back("click " + gameObject().name()); }
};

struct PointerRouting : UiFixture {
  std::vector<std::string> log;
  Recorder& record(GameObject& go) {
    Recorder* r = go.addComponent<Recorder>();
    r->log = &log;
    return *r;
  }
};

TEST_F(PointerRouting, TheTopmostRaycastTargetGetsThePress) {
  GameObject& back = panel("back", {100, 100, 400, 400});
  GameObject& front = panel("front", {300, 300, 400, 400});  // later sibling: drawn above
  // Covers 150..200 on both axes, clear of front, which starts at 300.
  GameObject& inner = panel("inner", {150, 150, 50, 50}, &back);
  record(back);
  record(front);
  record(inner);

  click({350, 350});  // both overlap here
  click({160, 160});  // the child is above its parent
  click({120, 120});
  EXPECT_THAT(log, ElementsAre("down front", "up front", "click front", "down inner", "up inner", "click inner",
                               "down back", "up back", "click back"));
}

TEST_F(PointerRouting, WidgetsThatAreNotTargetsLetPointersThrough) {
  GameObject& back = panel("back", {0, 0, 400, 400});
  GameObject& glass = panel("glass", {0, 0, 400, 400});
  GameObject& hidden = panel("hidden", {0, 0, 400, 400});
  glass.getComponent<Image>()->setRaycastTarget(false);
  hidden.setActive(false);
  EXPECT_EQ(ui.raycast({10, 10}), &back);

  // Full transparency does not take a widget out of raycasting; only the target flag and the
  // active state matter here.
  glass.getComponent<Image>()->setColor(Color::clear());
  glass.getComponent<Image>()->setRaycastTarget(true);
  EXPECT_EQ(ui.raycast({10, 10}), &glass);  // invisible but still a target, like a blocker panel
}

TEST_F(PointerRouting, TouchOnlyTargetsTakeFingersAndLetTheMouseThrough) {
  GameObject& back = panel("back", {0, 0, 400, 400});
  GameObject& pad = panel("pad", {0, 0, 400, 400});
  pad.getComponent<Image>()->setTouchOnly(true);
  record(back);
  record(pad);
  // With id 0 the click comes from a finger; without an id it comes from the mouse.
  click({10, 10}, 0);
  click({10, 10});
  EXPECT_THAT(log, ElementsAre("down pad", "up pad", "click pad", "down back", "up back", "click back"));
  EXPECT_EQ(ui.raycast({10, 10}, kMousePointerId), &back);
}

TEST_F(PointerRouting, EventsGoUpToTheNearestParentThatHandlesThem) {
  GameObject& card = panel("card", {0, 0, 400, 400});
  panel("icon", {10, 10, 50, 50}, &card);
  GameObject& label = panel("label", {100, 10, 50, 50}, &card);
  record(card);
  label.addComponent<ClickOnly>()->log = &log;

  click({20, 20});   // the icon has no handler: the card takes everything
  click({110, 20});  // the label handles clicks itself; the card still gets down and up
  EXPECT_THAT(log, ElementsAre("down card", "up card", "click card", "down card", "up card", "click label"));
}

TEST_F(PointerRouting, AClickNeedsTheReleaseOverTheSameTarget) {
  Button& a = *panel("a", {0, 0, 100, 100}).addComponent<Button>();
  Button& b = *panel("b", {200, 0, 100, 100}).addComponent<Button>();
  std::vector<std::string> clicks;
  a.onClick().addListener([&] { clicks.push_back("a"); });
  b.onClick().addListener([&] { clicks.push_back("b"); });
  press({50, 50});
  // The release goes to a, where the press began, but lies over b. Neither gets a click, so the
  // only "b" comes from the full click that follows.
  release({250, 50});
  EXPECT_FALSE(a.isPressed());  // a heard the release although it happened elsewhere
  click({250, 50});
  EXPECT_THAT(clicks, ElementsAre("b"));
}

TEST_F(PointerRouting, DragsStartPastTheThresholdUnlessTheHandlerOptsOut) {
  GameObject& knob = panel("knob", {0, 0, 100, 100});
  Recorder& r = record(knob);
  press({50, 50});
  move({55, 50});  // 5 px: still a tap
  // Now 15 px from the press, which is past the threshold. The same move both begins the drag and
  // delivers its first step.
  move({65, 50});
  release({65, 50});
  // The click survives the drag because the pressed and the dragged object are the same and the
  // release is still over it. The end of the drag comes last.
  EXPECT_THAT(log, ElementsAre("down knob", "begin knob", "drag knob", "up knob", "click knob", "end knob"));

  log.clear();
  r.threshold = false;
  press({50, 50});
  // A single pixel is enough once the handler has opted out.
  move({51, 50});
  EXPECT_THAT(log, ElementsAre("down knob", "begin knob", "drag knob"));
}

TEST_F(PointerRouting, ADragOfAnotherObjectTakesThePressAway) {
  GameObject& list = panel("list", {0, 0, 400, 400});
  GameObject& row = panel("row", {0, 0, 400, 50}, &list);
  record(list);
  Button& button = *row.addComponent<Button>();
  int clicks = 0;
  button.onClick().addListener([&] { ++clicks; });

  // The button takes the press, so the list logs no "down". The button does not handle drags,
  // though, so the drag handler found for this pointer is the list above it.
  press({20, 20});
  EXPECT_TRUE(button.isPressed());
  move({20, 60});  // the list scrolls: the row's press is cancelled
  // The press was already cancelled when the drag began, so the release only ends the list's drag.
  // It makes no click, although a press and release on the row would have.
  release({20, 60});
  EXPECT_FALSE(button.isPressed());
  EXPECT_EQ(clicks, 0);
  EXPECT_THAT(log, ElementsAre("begin list", "drag list", "end list"));
}

TEST_F(PointerRouting, EachFingerIsItsOwnPointer) {
  GameObject& left = panel("left", {0, 0, 100, 100});
  GameObject& right = panel("right", {500, 0, 100, 100});
  record(left);
  record(right);
  // The two presses overlap in time and are released in the opposite order, so state shared
  // between pointers would send an event to the wrong panel.
  press({50, 50}, 0);
  press({550, 50}, 1);
  release({550, 50}, 1);
  release({50, 50}, 0);
  EXPECT_THAT(log, ElementsAre("down left", "down right", "up right", "click right", "up left", "click left"));
}

TEST_F(PointerRouting, ATargetDestroyedWhilePressedHearsNothingMore) {
  GameObject& a = panel("a", {0, 0, 100, 100});
  record(a);
  press({50, 50});
  destroy(&a);
  // The step lets the destruction take effect before the release arrives.
  t.step();
  release({50, 50});
  EXPECT_THAT(log, ElementsAre("down a"));
}

TEST_F(PointerRouting, DisabledHandlersAreSkipped) {
  GameObject& a = panel("a", {0, 0, 100, 100});
  // The panel's image can still be hit; only its handler is switched off.
  record(a).setEnabled(false);
  click({50, 50});
  EXPECT_THAT(log, IsEmpty());
}

TEST_F(PointerRouting, AMaskClipsHitsBelowIt) {
  GameObject& viewport = panel("viewport", {0, 0, 100, 100});
  viewport.addComponent<RectMask>();
  GameObject& content = panel("content", {0, 0, 100, 300}, &viewport);  // sticks out above
  EXPECT_EQ(ui.raycast({50, 50}), &content);
  // The point lies inside content, which reaches up to y 300, but above the mask's top edge at
  // 100.
  EXPECT_EQ(ui.raycast({50, 200}), nullptr);
}

}  // namespace
}  // namespace gw::test
