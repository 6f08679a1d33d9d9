#pragma once
// Runs the real gridwright executable as a child process and collects what it did: the exit
// code and every line it wrote to stderr. Each run gets its own data directory.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include <gtest/gtest.h>

namespace gw::e2e {

struct RunResult {
  int exitCode = -1;
  std::vector<std::string> stderrLines;
  std::filesystem::path dataDirectory;

  bool stderrContains(const std::string& text) const {
    for (const std::string& line : stderrLines)
      if (line.find(text) != std::string::npos) return true;
    return false;
  }
};

// The folder of this test process's runs. Some hold a copy of the game, hundreds of megabytes, so
// it is taken away when the process ends with every test passed; a failure keeps it to look at.
class ProcessFolder {
 public:
  ProcessFolder() : path_(std::filesystem::temp_directory_path() / ("gw_e2e_" + std::to_string(::getpid()))) {}
  ProcessFolder(const ProcessFolder&) = delete;
  ProcessFolder& operator=(const ProcessFolder&) = delete;
  ~ProcessFolder() {
    std::error_code ignored;
    if (::testing::UnitTest::GetInstance()->Passed()) std::filesystem::remove_all(path_, ignored);
  }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// One folder per test name and test process: several checkouts may run their suites at once.
inline std::filesystem::path workFolder(const std::string& name) {
  static const ProcessFolder process;
  return process.path() / name;
}

inline std::string quoted(const std::string& text) {
  std::string out = "'";
  for (char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

// `launcher` goes before the executable (an env or xvfb-run command line, already quoted).
inline RunResult runGridwright(const std::string& name, const std::vector<std::string>& arguments,
                               const std::string& launcher = "") {
  RunResult result;
  const std::filesystem::path work = workFolder(name);
  std::filesystem::remove_all(work);
  std::filesystem::create_directories(work);
  result.dataDirectory = work / "data";
  const std::filesystem::path errors = work / "stderr.txt";
  std::string command = launcher + " " + quoted(GW_GRIDWRIGHT_EXECUTABLE);
  for (const std::string& a : arguments) command += " " + quoted(a);
  command += " >/dev/null 2>" + quoted(errors.string());
  const int status = std::system(command.c_str());
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::ifstream in(errors);
  for (std::string line; std::getline(in, line);) result.stderrLines.push_back(line);
  return result;
}

// The run's last line on stderr, to say why it failed.
inline std::string lastLine(const RunResult& run) { return run.stderrLines.empty() ? "" : run.stderrLines.back(); }

inline std::string contentsOf(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

inline std::filesystem::path workFile(const std::string& name, const std::string& file) {
  return workFolder(name) / file;
}

inline bool hasXvfb() { return std::system("command -v xvfb-run >/dev/null 2>&1") == 0; }

// A launcher that runs the game on an X server of its own with one screen of `screen`
// ("1920x1080x24"). Each test process starts its search for a free server number at its own
// place: tests run side by side, and two xvfb-run that pick the same number break each other's run.
inline std::string xvfbLauncher(const std::string& screen) {
  return "xvfb-run -a -n " + std::to_string(100 + ::getpid() % 20000) + " -s '-screen 0 " + screen + "'";
}

// The input script of the run `name`, in a folder of its own.
inline std::filesystem::path writeScript(const std::string& name, const std::string& text) {
  const std::filesystem::path file = workFolder(name + "_script") / "script.txt";
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file) << text;
  return file;
}

// An empty folder that outlives one run, so a second run finds what the first left.
inline std::filesystem::path keptFolder(const std::string& name) {
  const std::filesystem::path folder = workFolder(name + "_kept");
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  return folder;
}

}  // namespace gw::e2e
