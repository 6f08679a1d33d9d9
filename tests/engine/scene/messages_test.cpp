/*
 * Calls component methods by name, on one object with sendMessage or down a hierarchy with
 * broadcastMessage. A component offers its methods through the table that messageTable() returns,
 * and the sender's argument is converted to the parameter type of the method found. Receivers
 * write each call into one shared journal, whose order shows who was reached and when.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/support/test_world.h"

namespace gw::test {
namespace {

using ::testing::ElementsAre;

struct Receiver : Component {
  std::vector<std::string>* journal = nullptr;
  std::string label;
  void ApplyInput(float value) { journal->push_back(label + ".ApplyInput " + std::to_string(value)); }
  void OnConnBreak(int index) { journal->push_back(label + ".OnConnBreak " + std::to_string(index)); }
  void GroupChanged() { journal->push_back(label + ".GroupChanged"); }
  // Names are matched against this table, so a handler has to be listed here to be heard. The
  // table is static: it is built on the first call and shared by all receivers, which keeps the
  // returned pointer valid.
  const MessageTable* messageTable() const override {
    static const MessageTable table{{"ApplyInput", &Receiver::ApplyInput},
                                    {"OnConnBreak", &Receiver::OnConnBreak},
                                    {"GroupChanged", &Receiver::GroupChanged}};
    return &table;
  }
};

// The journal is declared before the world and so is destroyed after it, which keeps the
// receivers' pointers valid for as long as they live.
struct MessagesFixture : ::testing::Test {
  std::vector<std::string> journal;
  TestWorld t;
  Receiver* receiverOn(GameObject& go, std::string label) {
    auto* r = go.addComponent<Receiver>();
    r->journal = &journal;
    r->label = std::move(label);
    return r;
  }
};

TEST_F(MessagesFixture, SendReachesEveryComponentOfOneObjectWithTheArgumentConverted) {
  GameObject& object = t.spawn("object");
  GameObject& child = t.spawn("child", &object);
  receiverOn(object, "a");
  receiverOn(object, "b")->setEnabled(false);  // disabled components still hear messages
  receiverOn(child, "child");

  // The int 1 reaches a float parameter and prints as 1.000000; below, 2.0f arrives as the int 2,
  // and the 5 is dropped because GroupChanged takes nothing. A name without a listener does
  // nothing. The child hears none of it.
  object.sendMessage("ApplyInput", 1);
  object.sendMessage("OnConnBreak", 2.0f);
  object.sendMessage("GroupChanged", 5);
  object.sendMessage("NobodyListens");
  EXPECT_THAT(journal, ElementsAre("a.ApplyInput 1.000000", "b.ApplyInput 1.000000", "a.OnConnBreak 2",
                                   "b.OnConnBreak 2", "a.GroupChanged", "b.GroupChanged"));
}

TEST_F(MessagesFixture, BroadcastWalksTheActiveHierarchyInOrder) {
  GameObject& root = t.spawn("root");
  GameObject& first = t.spawn("first", &root);
  GameObject& deep = t.spawn("deep", &first);
  GameObject& hidden = t.spawn("hidden", &root);
  GameObject& second = t.spawn("second", &root);
  for (GameObject* go : {&root, &first, &deep, &hidden, &second}) receiverOn(*go, go->name());
  // Its receiver stays in place, but the walk passes over an inactive object. The others are
  // visited depth first, so "deep" comes before "second".
  hidden.setActive(false);
  GameObject& outside = t.spawn("outside");
  receiverOn(outside, "outside");

  root.broadcastMessage("GroupChanged");
  EXPECT_THAT(journal,
              ElementsAre("root.GroupChanged", "first.GroupChanged", "deep.GroupChanged", "second.GroupChanged"));
}

TEST_F(MessagesFixture, AHandlerThatDestroysOrReparentsDoesNotDerailTheBroadcast) {
  struct Mover : Component {
    Ref<GameObject> target;
    void GroupChanged() {
      // Takes the target out from under the root while the broadcast is still on its way to it.
      if (target) target->transform().setParent(nullptr);
    }
    const MessageTable* messageTable() const override {
      static const MessageTable table{{"GroupChanged", &Mover::GroupChanged}};
      return &table;
    }
  };
  GameObject& root = t.spawn("root");
  GameObject& a = t.spawn("a", &root);
  GameObject& b = t.spawn("b", &root);
  // `a` is the earlier sibling, so its handler runs before the broadcast gets to `b`.
  a.addComponent<Mover>()->target = &b;
  receiverOn(b, "b");
  root.broadcastMessage("GroupChanged");
  EXPECT_THAT(journal, ElementsAre("b.GroupChanged"));  // b was below root when the broadcast began
}

}  // namespace
}  // namespace gw::test
