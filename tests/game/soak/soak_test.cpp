// A long run of random play, seeded so that a failure replays: the player walks, looks, builds
// with every block, removes, grabs, places and moves the lift, wires with the connect tool, sits
// down and drives, saves what it looks at and loads saves back, for a number of frames; the
// groups' bookkeeping must hold throughout, and the sanitizer build finds any crash or leak.
// ./check runs a short soak; GW_SOAK_FRAMES=100000 (and GW_SOAK_SEED) runs a long one:
//   GW_SOAK_FRAMES=100000 build/check/tests/gw_game_tests --gtest_filter='Soak*'
#include <gtest/gtest.h>

#include <charconv>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "engine/physics/rigidbody.h"
#include "engine/platform/random.h"
#include "engine/scene/time.h"
#include "game/content/game_resources.h"
#include "game/content/mechanism_panels.h"
#include "game/persistence/save_load.h"
#include "tests/game/support/mechanism_ui.h"
#include "tests/game/support/player_fixture.h"
#include "tests/game/support/prefs_folder.h"

namespace gw::test {
namespace {

constexpr int kShortSoakFrames = 10000;  // what ./check runs, a few seconds
constexpr std::uint32_t kDefaultSeed = 20261223;
constexpr int kMostBlocks = 100;     // past this the player removes rather than builds or loads
constexpr float kFarthestWalk = 12;  // a player who strays farther drops in again nearby
constexpr int kSaveNames = 3;        // saves are written over and loaded at random among these
constexpr int kStuckWalks = 3;       // walks in a row that went nowhere before the player drops in again
constexpr float kDropHeight = 4;
constexpr int kFramesBetweenChecks = 50;

int envNumber(const char* name, int fallback) {
  const char* text = std::getenv(name);
  if (!text) return fallback;
  long long value = 0;
  const std::string_view view(text);
  const auto [end, error] = std::from_chars(view.data(), view.data() + view.size(), value);
  return error == std::errc{} && end == view.data() + view.size() && value > 0 ? static_cast<int>(value) : fallback;
}

class SoakTest : public PlayerFixture {
 protected:
  static void SetUpTestSuite() {
    registerGameResources();
    PlayerFixture::SetUpTestSuite();
  }

  void SetUp() override {
    PlayerFixture::SetUp();
    Random::seed(seed);
    // The seat controls as the sandbox shows them while seated: motors follow "MoveV".
    ui->VehControlsCanvas = buildSeatControlsPanel(panelCanvas(t).transform()).panel;
    ui->VehControlsCanvas->setActive(false);
    for (const bsToolData& entry : manager->cTools)
      if (entry.Type() == EquipmentTypes::ConnectTool) instantiate(*entry.ToolTemplates().front());
    store = t.spawn("SaveLoad").addComponent<SaveLoad>();
  }

  // ---- the player's moves, each a few frames of input ----

  void holdAxis(const char* axis, float value, int frames) {
    feed->setAxis(axis, value);
    t.step(frames);
    feed->setAxis(axis, 0);
  }
  void walk() {
    const Vec3 from = rig.player->transform().position();
    holdAxis(Random::value() < 0.5f ? "MoveV" : "MoveH", Random::range(-1.0f, 1.0f), Random::range(5, 40));
    stuckWalks = distance(from, rig.player->transform().position()) < 0.01f ? stuckWalks + 1 : 0;
  }
  // Turning ("CamY") at random, and tilting ("CamX", up positive) back toward the ground ahead
  // when the view left it.
  void lookAround() {
    if (Random::value() < 0.5f) return holdAxis("CamY", Random::range(-1.0f, 1.0f), Random::range(2, 15));
    const float down = camera->transform().forward().y;
    const float tilt = down > -0.35f ? -1.0f : down < -0.85f ? 1.0f : Random::range(-1.0f, 1.0f);
    holdAxis("CamX", tilt, Random::range(2, 8));
  }
  void jump() { tap("Jump"); }

  void build() {
    if (blocks().size() > kMostBlocks) return removeAimed();
    const std::vector<bsObjectData>& records = manager->cObjects;
    hold(records[static_cast<std::size_t>(Random::range(0, static_cast<int>(records.size())))].name());
    for (int turns = Random::range(0, 3); turns > 0; --turns) tap("SwitchRotation");
    use();
  }
  void removeAimed() {
    if (ModeController::mode() == PlayerMode::Normal || ModeController::mode() == PlayerMode::inSeat) return;
    remove();
  }
  void grab() {
    feed->press("Grab");
    t.step(Random::range(1, 20));
    feed->release("Grab");
    t.step();
  }
  void lift() {
    holdLift();
    use();
    const char* way = Random::value() < 0.5f ? "LiftUp" : "LiftDown";
    feed->press(way);
    t.step(Random::range(1, 30));
    feed->release(way);
    t.step();
  }
  // With the connect tool: a press on what is aimed at, now and then a long one, or a turn.
  void wire() {
    if (ModeController::mode() != PlayerMode::ConnectTool) ModeController::setMode(PlayerMode::ConnectTool);
    t.step();
    if (Random::value() < 0.2f) return tap("SwitchRotation");
    feed->press("Use");
    t.step(Random::value() < 0.2f ? 40 : 1);
    feed->release("Use");
    t.step();
  }
  void emptyHands() {
    QMSelection::selectedSlot() = -1;
    ModeController::setMode(PlayerMode::Normal);
    t.step(2);  // the preview goes
  }
  // Empty hands and "Use": sits down in an aimed seat, often one just placed, or stands up.
  void sitOrStand() {
    if (!seated() && Random::value() < 0.5f) {
      hold("BlockSeat");
      use();
    }
    if (!seated()) emptyHands();
    tap("Use");
  }
  void drive() {
    if (!seated()) return sitOrStand();
    holdAxis(Random::value() < 0.7f ? "MoveV" : "MoveH", Random::value() < 0.5f ? 1.0f : -1.0f, Random::range(20, 120));
  }
  void unlink() { tap("Unlink"); }

  static std::string randomSaveName() { return "soak" + std::to_string(Random::range(0, kSaveNames)); }
  // As the save window does: pick up what is looked at (key N), often a block just placed against
  // another, then Save under a name.
  void save() {
    if (Random::value() < 0.5f) build();
    emptyHands();
    store->PlaceConstruction(false);
    t.step();
    store->Save(randomSaveName());
    t.step();
  }
  void load() {
    if (blocks().size() > kMostBlocks) return removeAimed();
    store->Load(randomSaveName());
    t.step();
  }

  // A player who walked or fell far away, or is boxed in by blocks, drops in somewhere nearby.
  void keepNearby() {
    if (seated()) return;
    const Vec3 at = rig.player->transform().position();
    const bool away = std::abs(at.x) > kFarthestWalk || std::abs(at.z) > kFarthestWalk || at.y < -5;
    if (!away && stuckWalks < kStuckWalks) return;
    rig.player->transform().setPosition(
        {Random::range(-kFarthestWalk, kFarthestWalk), kDropHeight, Random::range(-kFarthestWalk, kFarthestWalk)});
    rig.body->setVelocity({});
    stuckWalks = 0;
  }

  struct Move {
    const char* name;
    int weight;
    void (SoakTest::*play)();
  };
  static constexpr Move kMoves[] = {
      {"walk", 6, &SoakTest::walk},    {"look", 8, &SoakTest::lookAround},    {"jump", 1, &SoakTest::jump},
      {"build", 10, &SoakTest::build}, {"remove", 3, &SoakTest::removeAimed}, {"grab", 2, &SoakTest::grab},
      {"lift", 1, &SoakTest::lift},    {"wire", 4, &SoakTest::wire},          {"sit", 2, &SoakTest::sitOrStand},
      {"drive", 3, &SoakTest::drive},  {"unlink", 1, &SoakTest::unlink},      {"save", 2, &SoakTest::save},
      {"load", 2, &SoakTest::load},
  };

  // Seated, the player only looks, drives or stands up: the hands are on the controls.
  static bool whileSeated(const Move& m) {
    return m.play == &SoakTest::lookAround || m.play == &SoakTest::drive || m.play == &SoakTest::sitOrStand;
  }
  const Move& pickMove() {
    const bool inSeat = seated();
    int total = 0;
    for (const Move& m : kMoves) total += !inSeat || whileSeated(m) ? m.weight : 0;
    int roll = Random::range(0, total);
    for (const Move& m : kMoves)
      if ((!inSeat || whileSeated(m)) && (roll -= m.weight) < 0) return m;
    return kMoves[0];
  }

  SaveLoad* store = nullptr;
  int stuckWalks = 0;  // walks in a row that went nowhere
  const std::uint32_t seed = static_cast<std::uint32_t>(envNumber("GW_SOAK_SEED", kDefaultSeed));
  PrefsFolder prefs{"soak"};
};

TEST_F(SoakTest, RandomPlayKeepsEveryGroupConsistent) {
  const int frames = envNumber("GW_SOAK_FRAMES", kShortSoakFrames);
  std::vector<std::string> recent;  // the last moves, to tell what led to a failure
  int checkedAt = 0;
  while (Time::frameCount() < frames) {
    const Move& move = pickMove();
    recent.push_back(move.name);
    if (recent.size() > 12) recent.erase(recent.begin());
    (this->*move.play)();
    keepNearby();
    if (static_cast<int>(Time::frameCount()) - checkedAt < kFramesBetweenChecks) continue;
    checkedAt = static_cast<int>(Time::frameCount());
    expectGroupInvariants();
    if (HasFailure()) {
      std::string moves;
      for (const std::string& m : recent) moves += m + " ";
      FAIL() << "seed " << seed << ", frame " << checkedAt << ", after: " << moves;
    }
  }
  expectGroupInvariants();
}

}  // namespace
}  // namespace gw::test
