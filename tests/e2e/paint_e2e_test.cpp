// The paint tool through the real executable: a cube built on the ground, the paint tool taken
// from the catalogue into slot 6, a swatch chosen and the cube painted; undo and redo on the
// paint tool's own buttons; a long press takes the colour back onto the brush; a painted
// construction saved through the save window comes back painted, in the same run and the next.
// The report shows the blocks' colours.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/serialization/json_document.h"
#include "tests/e2e/run_gridwright.h"

namespace gw::e2e {
namespace {

constexpr const char* kBlue = "#3f8fd8";  // the palette's seventh swatch
constexpr const char* kCube = "#c9c4b8";  // the catalogue's cube

// The colours of the report's blocks that stand on their own.
std::vector<std::string> loneColors(const JsonDocument& report) {
  std::vector<std::string> colors;
  for (const JsonDocument& block : report["constructions"]["blocks"])
    colors.push_back(block["color"].get<std::string>());
  return colors;
}

// The colours of each of the report's groups, in the report's order.
std::vector<std::vector<std::string>> groupColors(const JsonDocument& report) {
  std::vector<std::vector<std::string>> groups;
  for (const JsonDocument& group : report["constructions"]["groups"]) {
    groups.emplace_back();
    for (const JsonDocument& block : group["colors"]) groups.back().push_back(block["color"].get<std::string>());
  }
  return groups;
}

struct PaintRun {
  RunResult result;
  JsonDocument report;
};

// A headless sandbox playing `script` on the data folder `data`.
PaintRun playSandbox(const std::string& name, const std::string& script, const std::filesystem::path& data) {
  const std::filesystem::path work = workFolder(name + "_files");
  std::filesystem::remove_all(work);
  std::filesystem::create_directories(work);
  std::ofstream(work / "script.txt") << script;
  PaintRun run;
  run.result = runGridwright(
      name, {"--headless", "--scene", "Sandbox", "--frames", "400", "--seed", "3", "--input-script",
             (work / "script.txt").string(), "--report", (work / "report.json").string(), "--data-dir", data.string()});
  run.report = JsonDocument::parse(contentsOf(work / "report.json"), nullptr, false);
  return run;
}

// The first run's cube built on the ground, looked at from above.
constexpr const char* kCubeOnTheGround =
    "1 click ui ControlsOverlayOk\n5 tap key Alpha1\n10 axis CamX -30\n11 axis CamX 0\n16 tap mouse Left\n";
// The paint tool from the catalogue into slot 6, the seventh swatch on the brush and the aimed
// block painted.
constexpr const char* kPaintAimed =
    "+10 tap key Alpha6\n+5 click ui CatalogueButton\n+10 click ui ToolPaintEntry\n+10 tap key Alpha6\n"
    "+10 click ui Swatch7\n+5 tap mouse Left\n";

// From a fresh data folder, building a cube and painting it, then `then`.
PaintRun paintRun(const std::string& name, const std::string& then) {
  const std::filesystem::path data = workFolder(name + "_data");
  std::filesystem::remove_all(data);
  return playSandbox(name, std::string(kCubeOnTheGround) + kPaintAimed + then, data);
}

TEST(PaintE2e, ASwatchChosenPaintsTheAimedCubeAndUndoAndRedoTakeItBackAndForth) {
  const PaintRun painted = paintRun("paint_once", "");
  ASSERT_EQ(painted.result.exitCode, 0) << lastLine(painted.result);
  ASSERT_FALSE(painted.report.is_discarded());
  EXPECT_EQ(painted.report["mode"], "PaintTool");
  EXPECT_EQ(painted.report["quickBar"]["brush"], kBlue);
  EXPECT_EQ(loneColors(painted.report), std::vector<std::string>{kBlue});

  const PaintRun undone = paintRun("paint_undo", "+10 click ui Undo\n");
  ASSERT_EQ(undone.result.exitCode, 0) << lastLine(undone.result);
  EXPECT_EQ(loneColors(undone.report), std::vector<std::string>{kCube}) << "the catalogue's colour again";

  const PaintRun redone = paintRun("paint_redo", "+10 click ui Undo\n+10 click ui Redo\n");
  ASSERT_EQ(redone.result.exitCode, 0) << lastLine(redone.result);
  EXPECT_EQ(loneColors(redone.report), std::vector<std::string>{kBlue});
}

TEST(PaintE2e, ALongPressTakesTheCubesColourOntoTheBrush) {
  const PaintRun picked =
      paintRun("paint_pick", "+10 click ui Swatch1\n+10 press mouse Left\n+40 release mouse Left\n");
  ASSERT_EQ(picked.result.exitCode, 0) << lastLine(picked.result);
  EXPECT_EQ(picked.report["quickBar"]["brush"], kBlue);
  EXPECT_EQ(loneColors(picked.report), std::vector<std::string>{kBlue}) << "the long press painted nothing";
}

TEST(PaintE2e, APaintedConstructionSavedComesBackPaintedOnLoadAndAfterARestart) {
  // A second cube on top of the first makes a group of two; the top one is painted, picked up
  // with its group in the save window and saved; then, turned round, the save is loaded.
  const std::string build = std::string(kCubeOnTheGround) +
                            "20 axis CamY 5.2\n21 axis CamY 0\n22 axis CamX 8.3\n23 axis CamX 0\n30 tap mouse Left\n"
                            "35 axis CamX 9.4\n36 axis CamX 0\n" +
                            kPaintAimed;
  const std::string saveAndLoad =
      "+10 tap key F5\n+10 click ui PickUpButton\n+10 click ui SaveNameField\n+5 type painted\n"
      "+10 click ui SaveButton\n+10 tap key F5\n"
      "+10 axis CamY 180\n+1 axis CamY 0\n+10 tap key F5\n+10 click ui \"Load painted\"\n+10 tap key F5\n";
  const std::filesystem::path data = workFolder("paint_saved_data");
  std::filesystem::remove_all(data);
  const std::vector<std::string> painted{kCube, kBlue};  // bottom cell first

  const PaintRun saved = playSandbox("paint_saved", build + saveAndLoad, data);
  ASSERT_EQ(saved.result.exitCode, 0) << lastLine(saved.result);
  ASSERT_FALSE(saved.report.is_discarded());
  ASSERT_TRUE(saved.result.stderrContains("Save OK")) << lastLine(saved.result);
  ASSERT_TRUE(saved.result.stderrContains("Load OK")) << lastLine(saved.result);
  EXPECT_EQ(groupColors(saved.report), (std::vector<std::vector<std::string>>{painted, painted}))
      << "the painted group and its loaded copy";

  const PaintRun restarted =
      playSandbox("paint_restarted", "5 tap key F5\n+10 click ui \"Load painted\"\n+10 tap key F5\n", data);
  ASSERT_EQ(restarted.result.exitCode, 0) << lastLine(restarted.result);
  ASSERT_FALSE(restarted.report.is_discarded());
  EXPECT_EQ(groupColors(restarted.report), std::vector<std::vector<std::string>>{painted});
}

}  // namespace
}  // namespace gw::e2e
