// The frame-by-frame edge rules, read by a component in fixedUpdate and update, for a keyboard
// key and for a virtual button alike.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/input/input.h"
#include "engine/input/virtual_input.h"
#include "tests/engine/input/input_test_world.h"

namespace gw::test {
namespace {

// What one tick sees of a button: its state now, and whether it went down or up since the previous
// frame. All three can be true together.
struct Reading {
  bool held, down, up;
  friend bool operator==(const Reading&, const Reading&) = default;
};

std::string describe(const Reading& r) {
  return std::string("held=") + (r.held ? "1" : "0") + " down=" + (r.down ? "1" : "0") + " up=" + (r.up ? "1" : "0");
}

// Reads one button in both ticks of every frame; the two must always agree.
struct ButtonReader : Component {
  // Must be set before the first step, since calling an empty std::function throws.
  std::function<Reading()> read;
  std::vector<Reading> fixed, frame;
  void fixedUpdate() override { fixed.push_back(read()); }
  void update() override { frame.push_back(read()); }
};

enum class Event { Press, Release };

struct Step {
  // Applied in order before the frame is stepped. A press and a release in one gap leave the
  // button up with both edges set, so a quick tap isn't lost. Repeated edges within a gap count
  // once, and a press while held or a release while up gives no edge.
  std::vector<Event> before;  // what happens between the previous frame and this one
  // Depends on the rows before it, because the held state carries over from row to row; inserting
  // or moving one can change what the later ones must expect.
  Reading expected;
};

// One row per frame.
const std::vector<Step> kSequence = {
    {{}, {false, false, false}},
    {{Event::Press}, {true, true, false}},
    {{}, {true, false, false}},
    {{Event::Press}, {true, false, false}},  // a repeat while held
    {{Event::Release}, {false, false, true}},
    {{}, {false, false, false}},
    {{Event::Press, Event::Release}, {false, true, true}},  // a tap between two frames
    {{}, {false, false, false}},
    {{Event::Press}, {true, true, false}},
    {{Event::Release, Event::Press}, {true, true, true}},
    {{Event::Release, Event::Press, Event::Release, Event::Press, Event::Release}, {false, true, true}},
    {{Event::Release}, {false, false, false}},
};

// One way of pressing and reading a button. Feed and read must refer to the same button, and feed
// gets both inputs so that each kind can use the one it needs.
struct ButtonKind {
  std::string name;
  std::function<void(InputSystem&, VirtualInputFeed&, Event)> feed;
  std::function<Reading()> read;
};

// Shows the name in test output, as the two functions have no readable form.
void PrintTo(const ButtonKind& kind, std::ostream* os) { *os << kind.name; }

class ButtonEdges : public ::testing::TestWithParam<ButtonKind> {};

TEST_P(ButtonEdges, FollowTheFrameTableInEveryTick) {
  // Jump is bound to Space for the kind that goes through the bindings. Use is left unbound, so
  // nothing but the feed can press it.
  InputTestWorld w(BindingTable{{{"Jump", KeyCode::Space, std::nullopt}}, {}});
  // Points into the input system of w. Being declared later it is destroyed first, so it doesn't
  // outlive its target.
  VirtualInputFeed feed(&w.input->virtualInput());
  auto* reader = w.t.spawn("reader").addComponent<ButtonReader>();
  reader->read = GetParam().read;

  for (std::size_t i = 0; i < kSequence.size(); ++i) {
    for (Event e : kSequence[i].before) GetParam().feed(*w.input, feed, e);
    w.t.step();
    // Exactly one update per step, otherwise the last reading would belong to another row. An
    // assertion that ends the test also keeps back() from being called on an empty vector.
    ASSERT_EQ(reader->frame.size(), i + 1);
    EXPECT_EQ(reader->frame.back(), kSequence[i].expected)
        << "frame row " << i << ": got " << describe(reader->frame.back()) << ", want "
        << describe(kSequence[i].expected);
    // Compares the latest fixed tick with the update of the same row: edges have to be visible to
    // game code in both.
    EXPECT_EQ(reader->fixed.back(), reader->frame.back()) << "frame row " << i;
  }
}

// All kinds run through the same table, so a change to the edge rules has to be made for all of
// them at once.
INSTANTIATE_TEST_SUITE_P(
    Kinds, ButtonEdges,
    ::testing::Values(
        ButtonKind{"Key",
                   [](InputSystem& in, VirtualInputFeed&, Event e) {
                     e == Event::Press ? in.raw().pressKey(KeyCode::N) : in.raw().releaseKey(KeyCode::N);
                   },
                   [] {
                     return Reading{Input::key(KeyCode::N), Input::keyDown(KeyCode::N), Input::keyUp(KeyCode::N)};
                   }},
        ButtonKind{"MouseButton",
                   [](InputSystem& in, VirtualInputFeed&, Event e) {
                     e == Event::Press ? in.raw().pressMouseButton(MouseButton::Right)
                                       : in.raw().releaseMouseButton(MouseButton::Right);
                   },
                   [] {
                     return Reading{Input::mouseButton(MouseButton::Right), Input::mouseButtonDown(MouseButton::Right),
                                    Input::mouseButtonUp(MouseButton::Right)};
                   }},
        ButtonKind{"VirtualButton",
                   [](InputSystem&, VirtualInputFeed& feed, Event e) {
                     // Goes through the feed and skips the raw devices, unlike the other kinds.
                     e == Event::Press ? feed.press("Use") : feed.release("Use");
                   },
                   [] {
                     return Reading{VirtualInput::button("Use"), VirtualInput::buttonDown("Use"),
                                    VirtualInput::buttonUp("Use")};
                   }},
        // Through the desktop bindings: the key's edges must survive the translation.
        ButtonKind{"BoundKey",
                   [](InputSystem& in, VirtualInputFeed&, Event e) {
                     // Presses a raw key but is read by its bound name, so a tap between two
                     // frames has to come through the bindings with both of its edges.
                     e == Event::Press ? in.raw().pressKey(KeyCode::Space) : in.raw().releaseKey(KeyCode::Space);
                   },
                   [] {
                     return Reading{VirtualInput::button("Jump"), VirtualInput::buttonDown("Jump"),
                                    VirtualInput::buttonUp("Jump")};
                   }}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace gw::test
