#pragma once
// The save store in a building scene: the build manager with the real catalogue, a lift at
// kFirstCell to build vehicles on, the player standing at kPlayerAt facing +z (loads appear 2
// ahead and 2 above it) while the fixture's camera stays the one the look ray starts from, the
// store, and a data directory of the test's own. Helpers read and write the saves folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include "engine/platform/data_directory.h"
#include "engine/platform/log.h"
#include "engine/platform/preferences.h"
#include "engine/render/camera.h"
#include "game/content/game_resources.h"
#include "game/content/player_rig.h"
#include "game/persistence/save_load.h"
#include "game/persistence/save_records.h"
#include "game/player/player_controller.h"
#include "tests/engine/platform/platform_test_support.h"
#include "tests/game/support/build_fixture.h"

namespace gw::test {

class SaveFixture : public LiftFixture {
 protected:
  static constexpr Vec3 kPlayerAt{0, 0, -20};

  static void SetUpTestSuite() {
    registerGameResources();
    LiftFixture::SetUpTestSuite();
  }

  void SetUp() override {
    setDataDirectoryOverride(data.path());
    Preferences::reload();
    LiftFixture::SetUp();
    rig = buildPlayerRig(kPlayerAt);
    rig.cameraNode->gameObject().setActive(false);  // the fixture's camera aims
    store = t.spawn("SaveLoad").addComponent<SaveLoad>();
    t.step();
  }

  void TearDown() override {
    setDataDirectoryOverride({});
    Preferences::reload();
  }

  static std::filesystem::path saveFile(std::string_view name) {
    return SaveLoad::savesDirectory() / SaveLoad::fullFileName(name);
  }
  static void writeSave(std::string_view name, std::string_view text) {
    std::filesystem::create_directories(SaveLoad::savesDirectory());
    writeFile(saveFile(name), text);
  }
  static std::string readSave(std::string_view name) { return readFile(saveFile(name)); }

  // Picks up what the camera looks at, as the key N does.
  void pickUp(Vec3 blockCentre, Vec3 from = Vec3::up()) {
    aimAt(blockCentre + from * 0.25f, from);
    t.step();
    store->PlaceConstruction(false);
  }

  // Where a loaded construction's root group stands, before it falls.
  static Vec3 loadPoint() { return kPlayerAt + Vec3{0, 0, 2} + Vec3{0, 2, 0}; }

  TemporaryDirectory data;
  PlayerRig rig;
  SaveLoad* store = nullptr;
};

}  // namespace gw::test
