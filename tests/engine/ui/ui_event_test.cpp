/*
 * Checks an event's list of listeners: calls in order of adding, removal by id, and listeners tied
 * to a component. Each test invokes the event with a different number each time, so the log shows
 * which invoke reached which listener.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/ui_event.h"
#include "tests/support/test_world.h"

namespace gw::test {
namespace {

using ::testing::ElementsAre;

struct Panel : Component {
  std::vector<std::string>* log = nullptr;
  void selectSlot(int slot) { log->push_back("slot " + std::to_string(slot)); }
};

struct UiEventFixture : ::testing::Test {
  TestWorld t;
  UiEvent<int> event;
  std::vector<std::string> log;
  ListenerId note(const std::string& name) {
    // The name is captured by copy because the listener outlives this call.
    return event.addListener([this, name](int v) { log.push_back(name + " " + std::to_string(v)); });
  }
};

TEST_F(UiEventFixture, ListenersRunInOrderUntilRemoved) {
  const ListenerId a = note("a");
  note("b");
  const ListenerId c = note("c");
  event.invoke(1);
  EXPECT_TRUE(event.removeListener(a));
  EXPECT_FALSE(event.removeListener(a));  // already gone
  event.invoke(2);
  event.removeAllListeners();
  event.invoke(3);
  EXPECT_THAT(log, ElementsAre("a 1", "b 1", "c 1", "b 2", "c 2"));
  EXPECT_NE(a, c);
  EXPECT_EQ(event.listenerCount(), 0u);
}

TEST_F(UiEventFixture, AListenerOfADestroyedOwnerIsNeverCalled) {
  Panel& panel = *t.spawn("panel").addComponent<Panel>();
  panel.log = &log;
  // Bound to the component, so the event can drop the listener once its owner is gone.
  event.addListener(&panel, &Panel::selectSlot);
  event.invoke(4);
  destroy(&panel.gameObject());
  t.step();
  event.invoke(5);
  EXPECT_THAT(log, ElementsAre("slot 4"));
  EXPECT_EQ(event.listenerCount(), 0u);
}

TEST_F(UiEventFixture, ChangesDuringAnInvokeAreSafe) {
  ListenerId second;
  // Captures second by reference, as its id is assigned only after this listener is added.
  event.addListener([&](int v) {
    log.push_back("first " + std::to_string(v));
    event.removeListener(second);
    note("late");  // heard from the next invoke on
  });
  second = note("second");
  event.invoke(1);
  event.invoke(2);
  // "second" is removed before its turn and never runs. The second invoke adds another "late", but
  // only the one from the first is heard.
  EXPECT_THAT(log, ElementsAre("first 1", "first 2", "late 2"));
}

}  // namespace
}  // namespace gw::test
