#pragma once
// Runs a shell command line for the end-to-end tests and keeps what it printed: the exit code,
// stdout and stderr apart. For what run_gridwright.h does not cover: the scripts around the
// executable, signals sent while it runs, and its stdout.
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "tests/e2e/run_gridwright.h"

namespace gw::e2e {

struct ShellResult {
  int exitCode = -1;
  std::string out;
  std::string err;
  bool errContains(const std::string& text) const { return err.find(text) != std::string::npos; }
  bool outContains(const std::string& text) const { return out.find(text) != std::string::npos; }
};

inline std::string readText(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// `work` is a folder of the test's own; the output files go there.
inline ShellResult runShell(const std::string& commandLine, const std::filesystem::path& work) {
  std::filesystem::create_directories(work);
  const std::filesystem::path out = work / "shell-stdout.txt", err = work / "shell-stderr.txt";
  const std::string command = "( " + commandLine + " ) >" + quoted(out.string()) + " 2>" + quoted(err.string());
  const int status = std::system(command.c_str());
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, readText(out), readText(err)};
}

// A fresh folder under the temporary folder for one test.
inline std::filesystem::path freshFolder(const std::string& name) {
  const std::filesystem::path folder = workFolder(name);
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  return folder;
}

inline std::string gridwright() { return quoted(GW_GRIDWRIGHT_EXECUTABLE); }

}  // namespace gw::e2e
