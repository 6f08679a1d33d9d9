/*
 * Checks how Resources finds text files under an assets folder and how it hands back registered
 * objects. The fixture builds a temporary folder of small files, with one file just outside the
 * assets folder, and points Resources at it. The folder override and the registered objects are
 * static state, so TearDown has to undo both. The log capture tells a silent miss from a refused
 * path.
 */
#include "engine/platform/resources.h"

#include <gtest/gtest.h>

#include "engine/platform/log.h"
#include "tests/engine/platform/platform_test_support.h"

namespace gw {
namespace {

class ResourcesTest : public testing::Test {
 protected:
  void SetUp() override {
    setLogToStderr(false);
    assets_ = folder_.path() / "assets";
    std::filesystem::create_directories(assets_ / "localization");
    std::filesystem::create_directories(assets_ / "deep" / "er");
    test::writeFile(assets_ / "localization" / "English.csv", "csv");
    test::writeFile(assets_ / "localization" / "English.txt", "txt");
    test::writeFile(assets_ / "localization" / "Russian.txt", "ru txt");
    test::writeFile(assets_ / "localization" / "French.json", "fr json");
    test::writeFile(assets_ / "localization" / "German", "de bare");
    test::writeFile(assets_ / "deep" / "er" / "Table.csv", "deep");
    // Lies beside the assets folder, so a path that escaped upwards would find real text instead
    // of failing merely because nothing is there.
    test::writeFile(folder_.path() / "secret.csv", "outside");
    Resources::setAssetsDirectory(assets_);
  }
  void TearDown() override {
    // An empty path drops the override. Without this, later tests in the same process would look
    // in a temporary folder that is gone.
    Resources::setAssetsDirectory({});
    Resources::clearRegistered();
    setLogToStderr(true);
  }

  test::TemporaryDirectory folder_;
  std::filesystem::path assets_;
  LogCapture log_;
};

TEST_F(ResourcesTest, TextPathsMapToLowerCaseFoldersAndTheFirstExtensionFound) {
  struct Case {
    const char* path;
    std::optional<std::string> expected;
  };
  const Case cases[] = {
      {"Localization/English", "csv"},  // .csv before .txt
      {"Localization/Russian", "ru txt"},
      {"Localization/French", "fr json"},
      {"Localization/German", "de bare"},
      {"LOCALIZATION/English.txt", "txt"},  // an explicit extension is found as "none"
      {"Deep/ER/Table", "deep"},
      {"Localization/english", std::nullopt},  // the file name keeps its case
      {"Localization/Chinese", std::nullopt},
      {"Localization", std::nullopt},  // a folder is no text
  };
  for (const Case& c : cases) EXPECT_EQ(Resources::loadText(c.path), c.expected) << c.path;
  // A plain miss is silent: the three cases that expect nullopt leave no log entry, unlike the
  // refused paths in the next test.
  EXPECT_TRUE(log_.entries().empty());
}

TEST_F(ResourcesTest, PathsThatCouldLeaveTheAssetsFolderAreRefused) {
  const std::string absoluteSecret = (folder_.path() / "secret").string();
  // The explicit length 22 keeps the zero byte and the x after it. Built without a length, the
  // string would stop at Localization/English, which exists and would load.
  const std::string refused[] = {
      "../secret", "Localization/../../secret", "..", absoluteSecret, "", std::string("Localization/English\0x", 22)};
  for (const std::string& path : refused) {
    // Cleared for each path, so the count below means one warning per refusal and not a running
    // total.
    log_.clear();
    EXPECT_EQ(Resources::loadText(path), std::nullopt) << path;
    EXPECT_EQ(log_.count(LogLevel::Warning), 1u) << path;
  }
}

TEST_F(ResourcesTest, AssetsFolderComesFromTheOverrideThenTheEnvironmentThenBesideTheExecutable) {
  {
    test::ScopedEnvironmentVariable environment("GRIDWRIGHT_ASSETS_DIR", (folder_.path() / "from-env").string());
    // Override and environment variable are both set here, and the override wins. Clearing it lets
    // the variable through.
    EXPECT_EQ(Resources::assetsDirectory(), assets_);
    Resources::setAssetsDirectory({});
    EXPECT_EQ(Resources::assetsDirectory(), folder_.path() / "from-env");
  }
  // With the override already cleared and the variable unset, only the folder derived from the
  // executable is left.
  test::ScopedEnvironmentVariable noEnvironment("GRIDWRIGHT_ASSETS_DIR", std::nullopt);
  // The build folder has the installed layout, with its own copy of the assets.
  const std::filesystem::path besideExecutable = Resources::assetsDirectory();
  EXPECT_EQ(besideExecutable, Resources::executableDirectory().parent_path() / "share" / "gridwright" / "assets");
  EXPECT_TRUE(std::filesystem::is_regular_file(besideExecutable / "catalogue.json")) << besideExecutable;
}

struct Material {
  int colour = 0;
};
struct Sound {};

TEST_F(ResourcesTest, RegisteredObjectsAreFoundByPathAndExactType) {
  auto line = std::make_shared<Material>(Material{7});
  Resources::registerAsset("Materials/line", line);
  Resources::registerAsset("Sounds/click", std::make_shared<Sound>());

  EXPECT_EQ(Resources::load<Material>("Materials/line"), line);
  // The path exists but holds another type, so the lookup has to compare types and give null
  // rather than cast the pointer.
  EXPECT_EQ(Resources::load<Sound>("Materials/line"), nullptr);
  EXPECT_EQ(Resources::load<Material>("Sounds/click"), nullptr);
  EXPECT_EQ(Resources::load<Material>("Materials/bdefault"), nullptr);

  auto replacement = std::make_shared<Material>(Material{8});
  // Registering a path again replaces the earlier object instead of keeping the first.
  Resources::registerAsset("Materials/line", replacement);
  EXPECT_EQ(Resources::load<Material>("Materials/line"), replacement);

  Resources::clearRegistered();
  EXPECT_EQ(Resources::load<Material>("Materials/line"), nullptr);
  EXPECT_EQ(line->colour, 7);  // callers keep what they loaded
}

}  // namespace
}  // namespace gw
