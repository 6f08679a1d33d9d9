// The grid prototype through its scene: Space colours each connected cluster of the listed
// blocks, the grid mesh and its lines follow the listed objects, the lattice is laid out by cell.
#include <map>
#include <set>
#include <tuple>

#include "engine/platform/log.h"
#include "engine/render/mesh_renderer.h"
#include "game/prototypes/gen_box.h"
#include "game/prototypes/generete.h"
#include "game/prototypes/proverka.h"
#include "tests/game/prototypes/prototype_fixture.h"

namespace gw::test {
namespace {

using ColourKey = std::tuple<float, float, float>;

// Checks the grid prototype by what its scene draws: the colour of each listed block, the mesh and
// lines built from the listed objects, and a lattice of tinted boxes. Space starts a check that
// walks the block records, groups those on neighbouring cells and gives each group one colour.
// Tests look records up by cell and compare the colours of their drawn materials, read here as a
// tuple so that they can be ordered and kept in sets. Colours are random, so tests compare them
// with each other and with a range, not with fixed values.
ColourKey colourOf(const Gen& record) {
  const Color c = record.obj_pos->getComponent<MeshRenderer>()->drawnMaterial().color();
  return {c.r, c.g, c.b};
}

class GridPrototype : public PrototypeFixture {
 protected:
  void SetUp() override {
    load(kProtoGridScene);
    grid = find<Generete>();
    ASSERT_NE(grid, nullptr);
  }

  // The colour each cluster got, by the cells of the scene's clusters.
  std::vector<ColourKey> clusterColours(const std::vector<std::vector<Vec3i>>& clusters) {
    std::vector<ColourKey> colours;
    for (const auto& cluster : clusters) {
      // Equal colours fall together in the set, so a size of one means that the whole cluster was
      // painted alike.
      std::set<ColourKey> seen;
      for (const Vec3i cell : cluster)
        for (const GenPtr& record : grid->BlockCol)
          if (record->Position == cell) seen.insert(colourOf(*record));
      EXPECT_EQ(seen.size(), 1u) << "one colour per cluster";
      colours.push_back(*seen.begin());
    }
    return colours;
  }

  // Cells belong together when they differ by one along a single axis, as (2, 0, 0) and (2, 0, 1)
  // do. (3, 1, 2) differs from (2, 0, 1) on all three axes, so it stands alone.
  const std::vector<std::vector<Vec3i>> kClusters{{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {2, 0, 1}},
                                                  {{3, 1, 2}},
                                                  {{0, 0, 4}, {0, 1, 4}, {0, 2, 4}},
                                                  {{4, 0, 5}, {5, 0, 5}}};
  Generete* grid = nullptr;
};

TEST_F(GridPrototype, SpaceGivesEachClusterItsOwnColourAndLogsOnceAPerCluster) {
  LogCapture log;
  // Pressed and released by hand instead of with tapKey, so that the log can be read between the
  // two frames.
  raw().pressKey(KeyCode::Space);
  t.step();
  const std::vector<LogEntry> lines = log.entries();
  // One message for each of the four clusters in kClusters.
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [](const LogEntry& e) { return e.message == "Proverka"; }), 4);
  EXPECT_FALSE(log.contains("Конец проверки")) << "the end is logged one frame later";
  raw().releaseKey(KeyCode::Space);
  t.step();
  EXPECT_TRUE(log.contains("Конец проверки"));

  const std::vector<ColourKey> first = clusterColours(kClusters);
  // The set drops repeats, so equal sizes mean that no two clusters share a colour.
  EXPECT_EQ(std::set<ColourKey>(first.begin(), first.end()).size(), first.size()) << "clusters differ";
  for (const auto& [r, g, b] : first)
    for (const float channel : {r, g, b}) {
      EXPECT_GE(channel, 0.0f);
      EXPECT_LE(channel, 249.0f / 250.0f);
    }

  tapKey(KeyCode::Space);
  const std::vector<ColourKey> second = clusterColours(kClusters);
  EXPECT_NE(first, second) << "a second check recolours";
}

TEST_F(GridPrototype, TwoBlocksOnOneCellStopTheCheckBeforeAnythingIsColoured) {
  // The copy carries the cell of the first record, which puts two records on one cell.
  auto intruder = std::make_shared<Gen>(*grid->BlockCol.front());
  grid->BlockCol.push_back(intruder);
  // Read from a block that is not part of the clash, to show that the check stops for the whole
  // list.
  const ColourKey before = colourOf(*grid->BlockCol[1]);
  LogCapture log;
  tapKey(KeyCode::Space);
  EXPECT_EQ(log.count(LogLevel::Error), 1u);
  for (const LogEntry& e : log.entries()) EXPECT_NE(e.message, "Proverka");
  EXPECT_EQ(colourOf(*grid->BlockCol[1]), before);
}

TEST_F(GridPrototype, TheGridMeshHasFourVerticesPerObjectAndNoVisibleFace) {
  const std::size_t n = grid->objs.size();
  ASSERT_GT(n, 1u);
  EXPECT_EQ(grid->mesh->name(), "Procedural Grid");
  ASSERT_EQ(grid->mesh->vertexCount(), 4 * n);
  const Vec3 p = grid->objs[1]->transform().position();
  // Object i owns the vertices from 4 * i on, so object 1 has 4 to 7; they take x and y from the
  // object and lie flat at z = 0.
  EXPECT_EQ(grid->mesh->vertices()[4], (Vec3{p.x, p.y, 0}));
  EXPECT_EQ(grid->mesh->vertices()[7], (Vec3{p.x + 1, p.y + 1, 0}));
  // Every index is 0, so each triangle has its three corners in one point and covers no area. Two
  // objects would give 6 * 2 - 6 = 6 indexes.
  EXPECT_EQ(grid->mesh->triangles(), std::vector<std::uint32_t>(6 * n - 6, 0));

  // The lines of object 0 start from the last object.
  ASSERT_EQ(grid->developmentLines().size(), 4 * n);
  const Vec3 last = grid->objs.back()->transform().position(), c = grid->objs[0]->transform().position();
  EXPECT_EQ(grid->developmentLines()[0], (Generete::Segment{last, c}));
  // The third line of an object ends one unit to the left of it and one up, still starting from
  // the object before.
  EXPECT_EQ(grid->developmentLines()[2], (Generete::Segment{last, c + Vec3::left() + Vec3::up()}));

  // With no objects, 6 * n - 6 would be -6, so the empty list is a case of its own.
  grid->objs.clear();
  grid->Generate();
  t.step();
  EXPECT_EQ(grid->mesh->vertexCount(), 0u);
  EXPECT_TRUE(grid->mesh->triangles().empty()) << "no objects: an empty list, not a negative length";
  EXPECT_TRUE(grid->developmentLines().empty());
}

TEST_F(GridPrototype, TheLatticeIsATenCubeNamedAndTintedByCell) {
  std::map<std::string, GameObject*> boxes;
  // Three single digits with two spaces make five characters, which picks the lattice boxes out
  // from the other drawn roots.
  for (GameObject* root : t.world().activeScene().rootObjects())
    if (root->getComponent<MeshRenderer>() && root->name().size() == 5) boxes[root->name()] = root;
  // Ten cells along each of three axes give 1000. Boxes with the same name would share one map
  // entry, so the count also shows that the names are unique.
  ASSERT_EQ(boxes.size(), 1000u);
  GameObject* box = boxes.at("7 2 3");
  EXPECT_EQ(box->transform().position(), (Vec3{7, 2, 3}));
  const Color c = box->getComponent<MeshRenderer>()->drawnMaterial().color();
  // Red and green are the cell's x and y over 25, blue is its z over 5: for cell (7, 2, 3) that is
  // 0.28, 0.08 and 0.6.
  EXPECT_FLOAT_EQ(c.r, 7.0f / 25);
  EXPECT_FLOAT_EQ(c.g, 2.0f / 25);
  EXPECT_FLOAT_EQ(c.b, 3.0f / 5);
  EXPECT_FLOAT_EQ(c.a, 0.2f);
  EXPECT_EQ(boxes.at("9 9 9")->transform().position(), (Vec3{9, 9, 9}));
}

}  // namespace
}  // namespace gw::test
