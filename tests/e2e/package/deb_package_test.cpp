// The Debian package: cpack packs the build into a .deb whose control file names the game, its
// maintainer, section and the Debian libraries it needs; unpacked with dpkg-deb into a folder of
// its own, the tree holds everything under usr/ and the game runs from there on the assets it
// carries.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>

#include "engine/serialization/json_document.h"
#include "tests/e2e/shell_run.h"

namespace gw::e2e {
namespace {

// The control file's fields, a continued field's lines joined.
std::map<std::string, std::string> controlFields(const std::string& text) {
  std::map<std::string, std::string> fields;
  std::istringstream in(text);
  std::string last;
  for (std::string line; std::getline(in, line);) {
    const std::size_t colon = line.find(':');
    if (!line.empty() && line[0] != ' ' && colon != std::string::npos) {
      last = line.substr(0, colon);
      fields[last] = line.substr(std::min(colon + 2, line.size()));
    } else if (!last.empty()) {
      fields[last] += "\n" + line;
    }
  }
  return fields;
}

// cpack in the build folder, the package in `out`; empty when none was made.
std::filesystem::path pack(const std::filesystem::path& work, const std::filesystem::path& out) {
  const ShellResult pack = runShell(
      "cd " + quoted(GW_BUILD_DIR) + " && " + quoted(GW_CPACK_COMMAND) + " -G DEB -B " + quoted(out.string()), work);
  EXPECT_EQ(pack.exitCode, 0) << pack.out << pack.err;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(out, error))
    if (entry.path().extension() == ".deb") return entry.path();
  ADD_FAILURE() << "no .deb in " << out << ":\n" << pack.out;
  return {};
}

void expectTheControlFileNamesTheGameAndWhatItNeeds(const std::filesystem::path& deb,
                                                    const std::filesystem::path& work) {
  const ShellResult info = runShell("dpkg-deb -f " + quoted(deb.string()), work);
  ASSERT_EQ(info.exitCode, 0) << info.err;
  std::map<std::string, std::string> control = controlFields(info.out);
  EXPECT_EQ(control["Package"], "gridwright");
  EXPECT_EQ(control["Section"], "games");
  EXPECT_FALSE(control["Version"].empty());
  EXPECT_NE(control["Maintainer"].find('@'), std::string::npos) << control["Maintainer"];
  EXPECT_NE(control["Description"].find("\n "), std::string::npos) << "a summary and a longer text";
  EXPECT_EQ(control["Description"].find(';'), std::string::npos) << control["Description"];
  EXPECT_EQ(control["Architecture"] + "\n", runShell("dpkg --print-architecture", work).out);
  // The libraries the game links, found by dpkg-shlibdeps, and what it opens at run time.
  for (const char* package :
       {"libc6", "libstdc++6", "libsdl2-2.0-0", "libepoxy0", "libbullet", "fonts-dejavu-core", "libgl1"})
    EXPECT_NE(control["Depends"].find(package), std::string::npos) << package << " missing from " << control["Depends"];
}

void expectEverythingUnderUsr(const std::filesystem::path& deb, const std::filesystem::path& root,
                              const std::filesystem::path& work) {
  const ShellResult contents = runShell("dpkg-deb -c " + quoted(deb.string()), work);
  ASSERT_EQ(contents.exitCode, 0) << contents.err;
  std::istringstream lines(contents.out);
  int entries = 0;
  for (std::string line; std::getline(lines, line); ++entries) {
    const std::string path = line.substr(line.rfind(' ') + 1);
    EXPECT_TRUE(path == "./" || path.starts_with("./usr/")) << path;
  }
  EXPECT_GT(entries, 10);
  for (const char* file :
       {"usr/bin/gridwright", "usr/share/gridwright/assets/catalogue.json", "usr/share/applications/gridwright.desktop",
        "usr/share/icons/hicolor/64x64/apps/gridwright.png"})
    EXPECT_TRUE(std::filesystem::is_regular_file(root / file)) << file;
}

// Run from another folder with no assets variable, on bindings marked in the unpacked tree: the
// game's report of the unknown key shows which assets it read.
void expectTheGameRunsOnItsOwnAssets(const std::filesystem::path& root, const std::filesystem::path& work) {
  const std::string game = quoted((root / "usr" / "bin" / "gridwright").string());
  const ShellResult help = runShell("cd / && " + game + " --help", work);
  ASSERT_EQ(help.exitCode, 0) << help.err;
  EXPECT_TRUE(help.outContains("Usage: gridwright")) << help.out;

  std::ofstream(root / "usr" / "share" / "gridwright" / "assets" / "input" / "desktop_bindings.txt", std::ios::app)
      << "button Marked key MarkUnpacked\n";
  const std::filesystem::path report = work / "report.json";
  const ShellResult demo =
      runShell("cd / && env -u GRIDWRIGHT_ASSETS_DIR " + game + " --demo --headless --frames 30 --data-dir " +
                   quoted((work / "data").string()) + " --report " + quoted(report.string()),
               work);
  ASSERT_EQ(demo.exitCode, 0) << demo.err;
  EXPECT_TRUE(demo.errContains("Playing the demo")) << demo.err;
  EXPECT_TRUE(demo.errContains("MarkUnpacked")) << "the bindings were not the unpacked tree's:\n" << demo.err;
  const JsonDocument parsed = JsonDocument::parse(readText(report), nullptr, false);
  ASSERT_FALSE(parsed.is_discarded());
  EXPECT_EQ(parsed["quickBar"]["slots"][0]["record"], "BlockCube") << "the catalogue was read";
}

// One test: packing takes a while, and each test runs in a process of its own.
TEST(DebPackage, PacksTheGameUnderUsrWithItsDependenciesAndRunsUnpacked) {
  const std::filesystem::path work = freshFolder("deb_package");
  const std::filesystem::path deb = pack(work, work / "out");
  ASSERT_FALSE(deb.empty());
  const ShellResult unpack =
      runShell("dpkg-deb -x " + quoted(deb.string()) + " " + quoted((work / "root").string()), work);
  ASSERT_EQ(unpack.exitCode, 0) << unpack.err;
  {
    SCOPED_TRACE("the control file");
    expectTheControlFileNamesTheGameAndWhatItNeeds(deb, work);
  }
  {
    SCOPED_TRACE("the files");
    expectEverythingUnderUsr(deb, work / "root", work);
  }
  {
    SCOPED_TRACE("the unpacked game");
    expectTheGameRunsOnItsOwnAssets(work / "root", work);
  }
  std::filesystem::remove_all(work);
}

}  // namespace
}  // namespace gw::e2e
