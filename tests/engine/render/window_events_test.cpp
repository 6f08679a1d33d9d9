// The window's SDL event stream: pumped at the start of each frame, handed to every listener in
// order, a close request turned into Application::quit().
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "engine/platform/application.h"
#include "engine/platform/detail/sdl_event_hub.h"
#include "tests/engine/render/offscreen_render.h"

namespace gw::test {
namespace {

using detail::SdlEventHub;

// The zeroed event carries a code that lets the tests tell events apart.
SDL_Event userEvent(int code) {
  SDL_Event event{};
  event.type = SDL_USEREVENT;
  event.user.code = code;
  return event;
}

// Publishes straight to the hub, without a window. A subscription lasts as long as its object: b
// ends with the inner block after event 1, a with reset() after event 2, and event 3 reaches
// nobody.
TEST(SdlEventHubTest, ListenersGetEventsInOrderUntilTheirSubscriptionGoes) {
  std::vector<int> first, second;
  auto a = SdlEventHub::subscribe([&](const SDL_Event& e) { first.push_back(e.user.code); });
  {
    auto b = SdlEventHub::subscribe([&](const SDL_Event& e) { second.push_back(e.user.code); });
    SdlEventHub::publish(userEvent(1));
  }
  SdlEventHub::publish(userEvent(2));
  a.reset();
  SdlEventHub::publish(userEvent(3));
  EXPECT_EQ(first, (std::vector<int>{1, 2}));
  EXPECT_EQ(second, (std::vector<int>{1}));
  EXPECT_EQ(SdlEventHub::listenerCount(), 0u);
}

TEST(SdlEventHubTest, ListenerMayEndItsOwnAndAnotherSubscriptionWhileAnEventIsHandedOut) {
  int calls = 0;
  // Both are declared first because the first listener captures them by reference; other is filled
  // in before anything is published.
  SdlEventHub::Subscription self, other;
  self = SdlEventHub::subscribe([&](const SDL_Event&) {
    ++calls;
    self.reset();
    other.reset();
  });
  other = SdlEventHub::subscribe([&](const SDL_Event&) { ++calls; });
  SdlEventHub::publish(userEvent(1));
  SdlEventHub::publish(userEvent(2));
  // The first listener ends both subscriptions during event 1. The second must then be skipped
  // even within that same event, and event 2 finds no listener.
  EXPECT_EQ(calls, 1);
}

// The fixture's window system is what moves events from SDL's queue to the hub during a step.
class WindowEventsTest : public OffscreenRenderTest {};

TEST_F(WindowEventsTest, EventsPushedBeforeAFrameReachListenersAtItsStart) {
  std::vector<int> codes;
  auto subscription = SdlEventHub::subscribe([&](const SDL_Event& e) {
    // The queue may also carry SDL's own window events, so other types are ignored.
    if (e.type == SDL_USEREVENT) codes.push_back(e.user.code);
  });
  SDL_Event event = userEvent(7);
  SDL_PushEvent(&event);
  event = userEvent(8);
  SDL_PushEvent(&event);
  t_.step();
  EXPECT_EQ(codes, (std::vector<int>{7, 8}));
}

TEST_F(WindowEventsTest, CloseRequestAsksTheApplicationToQuit) {
  // The quit flag is static and outlives a test. It is cleared before, so that an old request
  // cannot satisfy the check, and afterwards, so that later tests start without one.
  Application::resetQuit();
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  t_.step();
  EXPECT_TRUE(Application::quitRequested());
  Application::resetQuit();
}

TEST_F(WindowEventsTest, SecondWindowIsRefusedWithAReason) {
  std::string error;
  // SetUp() has already opened a window, so this call must return null and explain itself through
  // error.
  EXPECT_EQ(RenderSystem::createWindowed({}, error), nullptr);
  EXPECT_NE(error.find("already open"), std::string::npos);
}

}  // namespace
}  // namespace gw::test
