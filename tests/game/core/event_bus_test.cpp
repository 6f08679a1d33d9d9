/*
 * Exercises the event bus, the player mode announced over it, the self-creating singleton and the
 * guarded callback call. Listener components append to one shared journal, so a single list shows
 * who was called, how often and in what order. EventManager's static calls reach the bus component
 * living in the current world, and delivery runs inside TriggerEvent, so the journal can be read
 * right after it without stepping a frame. ModeController::setMode stores the mode and sends it as
 * a ModeSwitch event, whose payload ModeChange::from unpacks. Tests that need no bus, or one bus
 * per scene, build their own world instead of using the fixture.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>

#include "engine/platform/log.h"
#include "game/core/event_manager.h"
#include "game/core/global_constants.h"
#include "game/core/mode_change.h"
#include "game/core/mode_controller.h"
#include "game/core/mono_singleton.h"
#include "game/core/safety_action.h"
#include "tests/support/test_world.h"

namespace {

using gw::test::TestWorld;
using ::testing::ElementsAre;

// Journals its label, followed by the mode's number when the event carries a mode change: a plain
// "ev" gives "A", a switch to BuildTool gives "after 2".
struct Listener : gw::Component {
  std::vector<std::string>* journal = nullptr;
  std::string label;
  void OnEvent(const EventPayload* payload) {
    std::string entry = label;
    if (const std::optional<ModeChange> change = ModeChange::from(payload))
      entry += " " + std::to_string(static_cast<int>(change->state));
    journal->push_back(entry);
  }
  // Builds a fresh value on each call. StopListening still finds the registration, because it
  // matches on owner and handler and not on the object passed in.
  EventListener listener() { return EventListener::of(this, &Listener::OnEvent); }
};

// Members are destroyed in reverse order, so the journal, declared before the world, outlives the
// listeners that point to it. The bus comes last because it is spawned in t.
struct BusFixture : ::testing::Test {
  std::vector<std::string> journal;
  TestWorld t;
  EventManager* bus = t.spawn("bus").addComponent<EventManager>();

  Listener* listener(std::string label) {
    auto* l = t.spawn(label).addComponent<Listener>();
    l->journal = &journal;
    // The label is moved from only here, after spawn has used it as the object's name.
    l->label = std::move(label);
    return l;
  }
};

TEST_F(BusFixture, DeliversInRegistrationOrderTwiceForADoubleRegistration) {
  Listener* a = listener("A");
  Listener* b = listener("B");
  EventManager::StartListening("ev", a->listener());
  EventManager::StartListening("ev", b->listener());
  // The repeat is neither merged with A's first registration nor placed beside it; it joins the
  // end, hence A, B, A.
  EventManager::StartListening("ev", a->listener());
  EventManager::TriggerEvent("ev");
  EXPECT_THAT(journal, ElementsAre("A", "B", "A"));

  journal.clear();
  EventManager::StopListening("ev", a->listener());  // removes both registrations
  EventManager::TriggerEvent("ev");
  EXPECT_THAT(journal, ElementsAre("B"));

  journal.clear();
  EventManager::StopListening("ev", b->listener());
  EventManager::TriggerEvent("ev");  // the entry stays, with nobody on it
  EventManager::TriggerEvent("never-registered");
  EXPECT_TRUE(journal.empty());
  EXPECT_EQ(bus->eventDictionary->count("ev"), 1u);
}

// A registration is the pair: the same handler on another owner, or another handler of the same
// owner, stays registered.
TEST_F(BusFixture, StopListeningRemovesOnlyTheNamedOwnerAndHandler) {
  // Two handlers on one owner allow a registration to differ by handler alone.
  struct TwoHandlers : Listener {
    void OnOther(const EventPayload*) { journal->push_back(label + " other"); }
    EventListener other() { return EventListener::of(this, &TwoHandlers::OnOther); }
  };
  auto* a = t.spawn("A").addComponent<TwoHandlers>();
  auto* b = t.spawn("B").addComponent<TwoHandlers>();
  for (TwoHandlers* l : {a, b}) {
    l->journal = &journal;
    l->label = l->gameObject().name();
    EventManager::StartListening("ev", l->listener());
    EventManager::StartListening("ev", l->other());
  }
  // The four registrations stand as A, A other, B, B other. Taking out the second and third leaves
  // "A" and "B other".
  EventManager::StopListening("ev", a->other());
  EventManager::StopListening("ev", b->listener());
  EventManager::TriggerEvent("ev");
  EXPECT_THAT(journal, ElementsAre("A", "B other"));
}

// A listener that registers or unregisters others during a delivery changes the next one only.
TEST_F(BusFixture, ChangesMadeDuringADeliveryCountFromTheNext) {
  // Being registered first, it removes the other listener before that one's turn and adds a
  // handler of its own, all within the same delivery.
  struct Meddler : gw::Component {
    Listener* other = nullptr;
    void OnEvent(const EventPayload*) {
      EventManager::StopListening("ev", other->listener());
      // Runs on each delivery, so the second trigger adds a second OnLate that would first be
      // called by a third. That is why late is 1, not 2, at the end.
      EventManager::StartListening("ev", EventListener::of(this, &Meddler::OnLate));
    }
    void OnLate(const EventPayload*) { ++late; }
    int late = 0;
  };
  auto* meddler = t.spawn("meddler").addComponent<Meddler>();
  Listener* b = listener("B");
  meddler->other = b;
  EventManager::StartListening("ev", EventListener::of(meddler, &Meddler::OnEvent));
  EventManager::StartListening("ev", b->listener());
  EventManager::TriggerEvent("ev");
  // B still hears this event although it was unregistered before its turn came.
  EXPECT_THAT(journal, ElementsAre("B"));
  EXPECT_EQ(meddler->late, 0);
  EventManager::TriggerEvent("ev");
  // Still the single entry from the first trigger: the removal now counts.
  EXPECT_THAT(journal, ElementsAre("B"));
  EXPECT_EQ(meddler->late, 1);
}

TEST_F(BusFixture, SetModeAnnouncesEveryChangeEvenToTheSameModeAndNestedChangesFinishFirst) {
  struct Chainer : gw::Component {
    std::vector<std::string>* journal = nullptr;
    void OnMode(const EventPayload* payload) {
      const PlayerMode mode = ModeChange::from(payload)->state;
      journal->push_back("chain " + std::to_string(static_cast<int>(mode)));
      // Sets a mode from inside a mode delivery. LiftPlace does not meet the condition, so the
      // chain ends after one nested change.
      if (mode == PlayerMode::BuildTool) ModeController::setMode(PlayerMode::LiftPlace);
    }
  };
  auto* chainer = t.spawn("chainer").addComponent<Chainer>();
  chainer->journal = &journal;
  Listener* after = listener("after");
  // The chainer has to be registered ahead of "after"; the nested change then overtakes the outer
  // one on its way to the second listener.
  EventManager::StartListening(GlobalConstants::Events::ModeSwitch, EventListener::of(chainer, &Chainer::OnMode));
  EventManager::StartListening(GlobalConstants::Events::ModeSwitch, after->listener());

  ModeController::setMode(PlayerMode::Normal);
  ModeController::setMode(PlayerMode::Normal);
  ModeController::setMode(PlayerMode::BuildTool);
  // Setting BuildTool (2) journals "chain 2" and starts the nested LiftPlace (4), which reaches
  // both listeners before the outer delivery resumes with "after 2". The last mode a listener
  // hears can therefore be older than the mode in force.
  EXPECT_THAT(journal,
              ElementsAre("chain 0", "after 0", "chain 0", "after 0", "chain 2", "chain 4", "after 4", "after 2"));
  EXPECT_EQ(ModeController::mode(), PlayerMode::LiftPlace);
}

TEST_F(BusFixture, ModeControllerAnnouncesTheModeInForceOnItsFirstFrame) {
  ModeController::setMode(PlayerMode::ConnectTool);  // in force before the mode holder starts
  Listener* l = listener("L");
  EventManager::StartListening(GlobalConstants::Events::ModeSwitch, l->listener());
  t.spawn("modes").addComponent<ModeController>();
  // Adding the component announces nothing yet; the announcement comes with the step below.
  EXPECT_TRUE(journal.empty());
  t.step();
  EXPECT_THAT(journal, ElementsAre("L 3"));
  EXPECT_EQ(ModeController::mode(), PlayerMode::ConnectTool);
}

TEST_F(BusFixture, ADestroyedListenerIsSkipped) {
  Listener* gone = listener("gone");
  EventManager::StartListening("ev", gone->listener());
  gw::destroy(&gone->gameObject());
  // The step lets the destruction take effect. Nobody calls StopListening, so the bus itself has
  // to pass over the dead owner.
  t.step();
  EventManager::TriggerEvent("ev");
  EXPECT_TRUE(journal.empty());
}

// A plain TEST, since BusFixture would spawn a bus.
TEST(EventBus, WithoutABusStopListeningIsSilentAndSetModeStillStoresTheMode) {
  std::vector<std::string> journal;
  TestWorld t;
  auto* l = t.spawn("L").addComponent<Listener>();
  l->journal = &journal;
  gw::LogCapture log;
  EventManager::StopListening("ev", l->listener());
  EXPECT_TRUE(log.entries().empty());

  // The missing bus is logged when the change is announced, yet the mode is stored all the same.
  ModeController::setMode(PlayerMode::BuildTool);
  EXPECT_EQ(ModeController::mode(), PlayerMode::BuildTool);
  EXPECT_TRUE(log.contains("EventManager component must be present"));
}

TEST(EventBus, ABusOfANewSceneStartsEmpty) {
  std::vector<std::string> journal;
  TestWorld t;
  // Both scenes are built alike, so a registration that survived the load would not be explained
  // by a difference between them.
  auto busScene = [&](gw::Scene&) {
    gw::GameObject::create("bus")->addComponent<EventManager>();
    auto* l = gw::GameObject::create("L")->addComponent<Listener>();
    l->journal = &journal;
    l->label = "L";
  };
  t.world().setBuildList({{"a", busScene}, {"b", busScene}});
  t.world().loadSceneNow(0);
  // Only the first scene's listener is registered; the equal one in the second scene never is.
  EventManager::StartListening("ev", t.world().findFirstActive<Listener>()->listener());
  t.world().loadSceneNow(1);
  EventManager::TriggerEvent("ev");
  EXPECT_TRUE(journal.empty());
  // Checked after the trigger, so this also shows that triggering an unknown event adds no entry.
  EXPECT_TRUE(EventManager::instance()->eventDictionary->empty());
}

struct Lonely : MonoSingleton<Lonely> {};

TEST(MonoSingleton, FindsOrMakesOneInstanceThatSurvivesLoadsAndIsNeverRemade) {
  TestWorld t;
  // The scene holds no Lonely of its own, so an instance found after loading it must be the one
  // carried over.
  t.world().setBuildList({{"empty", [](gw::Scene&) {}}});
  Lonely* made = Lonely::Instance();
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->gameObject().name(), "Lonely");
  EXPECT_EQ(Lonely::Instance(), made);
  t.world().loadSceneNow(0);
  EXPECT_EQ(Lonely::Instance(), made);  // kept in the persistent scene

  gw::destroy(&made->gameObject());
  t.step();
  EXPECT_FALSE(Lonely::IsLive());
  EXPECT_EQ(Lonely::Instance(), nullptr);
  // Confirms that the Instance() call above returned null without leaving a new object in the
  // world.
  EXPECT_EQ(t.world().findFirstActive<Lonely>(), nullptr);
}

TEST(MonoSingleton, ALaterWorldIsANewRunAndMakesItsOwnInstance) {
  {
    // The inner block ends the first world before the second begins, with its instance already
    // destroyed and refused a replacement.
    TestWorld first;
    gw::destroy(&Lonely::Instance()->gameObject());
    first.step();
    EXPECT_EQ(Lonely::Instance(), nullptr);
  }
  TestWorld second;
  ASSERT_NE(Lonely::Instance(), nullptr);
  EXPECT_TRUE(Lonely::IsLive());
}

TEST(SafetyAction, CallsPresentCallbacksAndSkipsAbsentOnes) {
  int sum = 0;
  // Calling an empty std::function throws std::bad_function_call, so getting past these two lines
  // is itself the check.
  SafetyAction::SafeInvoke(std::function<void()>{});
  SafetyAction::SafeInvoke(std::function<void(int)>{}, 1);
  SafetyAction::SafeInvoke(std::function<void(int, int)>([&](int a, int b) { sum = a + b; }), 2, 3);
  EXPECT_EQ(sum, 5);
}

}  // namespace
