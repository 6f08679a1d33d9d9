/*
 * Covers the two ways to build objects from a function: a Template, whose builder fills a root
 * object, and a SceneDefinition, whose builder fills a scene. The template tests check that the
 * prototype stays inert and that copies share no state with it or each other. The scene tests
 * check that a requested load waits for the end of the frame, what survives it, and how objects
 * are searched.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/platform/log.h"
#include "engine/scene/template.h"
#include "tests/engine/scene/journal.h"
#include "tests/support/test_world.h"

namespace gw::test {
namespace {

using ::testing::ElementsAre;

// value tells copies apart, and updates shows whether an object takes part in the frame loop.
struct Marker : Component {
  int value = 0;
  int updates = 0;
  void update() override { ++updates; }
};

// Tests rely on the child order: "body" is child 0, raised by 0.5, and "node" is child 1 and
// inactive.
Template markedTemplate() {
  return Template("marked", [](GameObject& root) {
    root.setTag("Bearing");
    root.addComponent<Marker>()->value = 7;
    GameObject* body = GameObject::create("body", &root.transform());
    body->transform().setLocalPosition({0, 0.5f, 0});
    GameObject::create("node", &root.transform())->setActive(false);
  });
}

TEST(Template, PrototypeCanBeInspectedAndNeverRuns) {
  TestWorld t;
  Template tmpl = markedTemplate();
  GameObject& proto = tmpl.prototype();
  EXPECT_EQ(&proto, &tmpl.prototype());  // built once
  EXPECT_TRUE(proto.compareTag("Bearing"));
  EXPECT_EQ(proto.getComponentInChildren<Marker>()->value, 7);
  EXPECT_EQ(proto.transform().childCount(), 2);
  t.step(3);
  EXPECT_EQ(proto.getComponent<Marker>()->updates, 0);
  // The prototype's Marker exists and its object isn't switched off by the builder, yet a search
  // of the world must not find it.
  EXPECT_EQ(t.world().findFirstActive<Marker>(), nullptr);
}

TEST(Template, InstantiateBuildsAFreshCopyAtAWorldPoseUnderAParent) {
  TestWorld t;
  Template tmpl = markedTemplate();
  GameObject& holder = t.spawn("holder");
  holder.transform().setPosition({10, 0, 0});

  GameObject* a = instantiate(tmpl, {1, 2, 3}, Quat::euler(0, 90, 0), &holder.transform());
  GameObject* b = instantiate(tmpl);
  ASSERT_NE(a, b);
  EXPECT_EQ(a->name(), "marked");
  EXPECT_EQ(&a->transform().parent()->gameObject(), &holder);
  EXPECT_FLOAT_EQ(a->transform().position().x, 1);
  // The pose passed in is in world space, so under a holder at x = 10 the local x is 1 - 10 = -9.
  EXPECT_FLOAT_EQ(a->transform().localPosition().x, -9);
  // 2 from the root plus 0.5 from the body. The turn about y leaves this axis alone.
  EXPECT_NEAR(a->transform().getChild(0)->position().y, 2.5f, 1e-5f);
  EXPECT_FALSE(a->transform().getChild(1)->gameObject().activeSelf());
  EXPECT_NE(a->instanceId(), b->instanceId());
  EXPECT_NE(a->instanceId(), 0);

  // Changing one copy must reach neither the other copy nor the prototype.
  a->getComponent<Marker>()->value = 1;
  EXPECT_EQ(b->getComponent<Marker>()->value, 7);
  EXPECT_EQ(tmpl.prototype().getComponent<Marker>()->value, 7);
  t.step(2);
  EXPECT_EQ(a->getComponent<Marker>()->updates, 2);
}

SceneDefinition sceneWith(std::string name, std::string objectName) {
  // objectName is captured by value because the builder runs after this function has returned.
  return {std::move(name), [objectName](Scene&) { GameObject::create(objectName)->addComponent<Marker>(); }};
}

TEST(Scenes, LoadByIndexAtTheEndOfTheFrameKeepingSurvivors) {
  TestWorld t;
  t.world().setBuildList({sceneWith("first", "a"), sceneWith("second", "b")});
  t.world().loadSceneNow(0);
  GameObject* a = t.world().activeScene().rootObjects().at(0);
  GameObject& keeper = t.spawn("keeper");
  dontDestroyOnLoad(&keeper);
  // The load destroys a, so its fate can be read only through a handle.
  Ref<GameObject> aRef(a), keeperRef(&keeper);

  struct LoadsInUpdate : Component {
    void update() override {
      // The request is made in mid-frame; the next line records that the old scene is still the
      // active one.
      World::current().loadScene(1);
      *stillHere = World::current().activeScene().name() == "first";
    }
    bool* stillHere = nullptr;
  };
  bool loadWaited = false;
  a->addComponent<LoadsInUpdate>()->stillHere = &loadWaited;
  t.step();
  EXPECT_TRUE(loadWaited);
  EXPECT_FALSE(aRef);
  EXPECT_TRUE(keeperRef);
  EXPECT_EQ(t.world().activeScene().name(), "second");
  EXPECT_EQ(t.world().activeScene().buildIndex(), 1);
  // The keeper carries no Marker, so the first one found must belong to the new scene.
  EXPECT_EQ(t.world().findFirstActive<Marker>()->gameObject().name(), "b");
}

TEST(Scenes, LoadingAnIndexOutsideTheBuildListIsRefused) {
  TestWorld t;
  LogCapture log;
  t.world().setBuildList({sceneWith("only", "a")});
  t.world().loadSceneNow(0);
  // The list has one entry, so 0 is its only index. A refused load leaves the current scene in
  // place.
  t.world().loadScene(3);
  t.step();
  EXPECT_EQ(t.world().activeScene().name(), "only");
  EXPECT_TRUE(log.contains("not in the build list"));
}

TEST(Scenes, FindFirstActiveSkipsInactiveObjectsAndSearchesInHierarchyOrder) {
  TestWorld t;
  GameObject& off = t.spawn("off");
  off.addComponent<Marker>();
  off.setActive(false);
  GameObject& root = t.spawn("root");
  t.spawn("first", &root).addComponent<Marker>()->value = 1;
  t.spawn("second").addComponent<Marker>()->value = 2;
  // "off" would win if inactive objects counted, and a search by levels would find "second" with
  // value 2 before the nested "first".
  EXPECT_EQ(t.world().findFirstActive<Marker>()->value, 1);
}

}  // namespace
}  // namespace gw::test
