// The paint tool through the real executable: a cube built on the ground, the paint tool taken
// from the catalogue into slot 6, a swatch chosen and the cube painted; undo and redo on the
// paint tool's own buttons; a long press takes the colour back onto the brush. The report shows
// the cube's colour.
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

struct PaintRun {
  RunResult result;
  JsonDocument report;
};

// The sandbox from a fresh data folder, building a cube and painting it, then `then`.
PaintRun paintRun(const std::string& name, const std::string& then) {
  const std::string script =
      "1 click ui ControlsOverlayOk\n"
      "5 tap key Alpha1\n10 axis CamX -30\n11 axis CamX 0\n16 tap mouse Left\n"
      "+10 tap key Alpha6\n+5 click ui CatalogueButton\n+10 click ui ToolPaintEntry\n+10 tap key Alpha6\n"
      "+10 click ui Swatch7\n+5 tap mouse Left\n" +
      then;
  const std::filesystem::path work = workFolder(name + "_files");
  std::filesystem::remove_all(work);
  std::filesystem::create_directories(work);
  std::ofstream(work / "script.txt") << script;
  PaintRun run;
  run.result = runGridwright(name, {"--headless", "--scene", "Sandbox", "--frames", "400", "--seed", "3",
                                    "--input-script", (work / "script.txt").string(), "--report",
                                    (work / "report.json").string(), "--data-dir", (work / "data").string()});
  run.report = JsonDocument::parse(contentsOf(work / "report.json"), nullptr, false);
  return run;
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

}  // namespace
}  // namespace gw::e2e
