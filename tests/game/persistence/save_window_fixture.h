#pragma once
// The save and load window built over the save store's scene, shown and driven through the
// pointer as a player does: widgets found by their paths, rows read back in the list's order.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/atomic_file.h"
#include "engine/ui/text.h"
#include "game/content/save_load_panel.h"
#include "game/persistence/ui_save_load.h"
#include "tests/game/support/mechanism_ui.h"
#include "tests/game/support/panel_driver.h"
#include "tests/game/support/save_fixture.h"

namespace gw::test {

inline constexpr const char* kOneCube = R"({"GroupList":[{"gParts":[{"Id":"Cube","piId":1}]}]})";

class SaveWindowTest : public SaveFixture {
 protected:
  static constexpr Vec3 kSpot{5.25f, 0.25f, 5.25f};

  void SetUp() override {
    SaveFixture::SetUp();
    panel = buildSaveLoadWindow(panelCanvas(t).transform());
  }
  void TearDown() override {
    detail::setAtomicWriteFault(nullptr);
    SaveFixture::TearDown();
  }

  void show() {
    panel.window->setActive(false);
    panel.window->setActive(true);
    t.step();
  }
  GameObject& widget(std::string_view path) { return PanelDriver::find(*panel.window, path); }
  void click(std::string_view path) { finger.click(widget(path)); }
  void typeName(std::string_view text) {
    click("SaveNameField");
    finger.type(text);
  }
  std::string status() { return widget("StatusText").getComponent<Text>()->text(); }
  // The rows' names, in the list's order.
  std::vector<std::string> rows() {
    std::vector<std::string> names;
    for (const Transform* row : widget("SaveList").transform().children())
      if (counts(row->gameObject())) names.push_back(row->gameObject().name());
    return names;
  }
  // Delete on the row, then Yes to the question.
  void deleteRow(const std::string& name) {
    click("SaveList/" + name + "/Delete " + name);
    click("SaveList/" + name + "/Delete? " + name + "/Confirm delete " + name);
  }
  std::string rowLabel(std::string_view row) {
    return widget("SaveList/" + std::string(row) + "/Name").getComponent<Text>()->text();
  }

  // Two cubes in one group, in view.
  bs_Structure* twoCubesInView() {
    hold("BlockCube");
    turnLikeTheWorld();
    bs_Structure* first = cubeOnGround(kSpot);
    cubeAgainst(first->transform().position(), Vec3::right());
    ModeController::setMode(PlayerMode::Normal);
    t.step(5);
    aimAt(kSpot + Vec3::up() * 0.25f, Vec3::up());
    return first;
  }
  // ... picked up through the window, shut while building: an open window holds the game.
  void pickUpTwoCubes() {
    panel.window->setActive(false);
    t.step();
    twoCubesInView();
    show();
    click("PickUpButton");
    ASSERT_TRUE(store->holdsConstruction()) << status();
  }

  SaveLoadPanel panel;
  PanelDriver finger{t};
};

}  // namespace gw::test
