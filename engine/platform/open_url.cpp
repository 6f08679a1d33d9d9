#include "engine/platform/open_url.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cerrno>
#include <optional>
#include <string>
#include <system_error>
#include <thread>

#include "engine/platform/log.h"

extern char** environ;

namespace gw {
namespace {

bool hasControlCharacter(std::string_view text) {
  return std::any_of(text.begin(), text.end(), [](char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte < 0x20 || byte == 0x7f;
  });
}

// Why a link must not reach xdg-open, or nullopt when it may.
std::optional<std::string_view> refusalReason(std::string_view url) {
  if (url.empty()) return "it is empty";
  if (url.front() == '-') return "it starts with '-' and would read as an option";
  if (hasControlCharacter(url)) return "it holds control characters";
  return std::nullopt;
}

// xdg-open may stay until the browser exits, so waiting for it belongs on its own thread.
void reapInBackground(pid_t child) {
  try {
    std::thread([child] {
      while (::waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
      }
    }).detach();
  } catch (const std::system_error& error) {
    logWarning(std::string("xdg-open will stay a zombie until exit: no thread to wait for it: ") + error.what());
  }
}

}  // namespace

bool openUrl(std::string_view url) {
  if (const std::optional<std::string_view> reason = refusalReason(url)) {
    // A link with control characters is not echoed: it could forge log lines or drive a terminal.
    const std::string shown = hasControlCharacter(url) ? "(not shown)" : "'" + std::string(url) + "'";
    logWarning("refusing to open link " + shown + ": " + std::string(*reason));
    return false;
  }
  std::string program = "xdg-open";
  std::string argument(url);
  char* argv[] = {program.data(), argument.data(), nullptr};
  pid_t child = 0;
  const int error = ::posix_spawnp(&child, program.c_str(), nullptr, nullptr, argv, environ);
  if (error != 0) {
    logWarning("cannot open link " + argument +
               ": cannot start xdg-open: " + std::error_code(error, std::generic_category()).message());
    return false;
  }
  reapInBackground(child);
  return true;
}

}  // namespace gw
