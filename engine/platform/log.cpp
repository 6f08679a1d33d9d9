/*
 * Sends each log line to stderr, an optional file and every registered LogCapture. One mutex in a
 * shared LogState guards the sinks and the captures' entries, so lines from different threads do
 * not interleave within a sink. Trouble with the file is reported on stderr and ends file logging,
 * while the other sinks carry on. startRunLog shifts older logs aside before setLogFile opens the
 * new one.
 */
#include "engine/platform/log.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <mutex>
#include <string>
#include <system_error>

#include "engine/platform/atomic_file.h"

namespace gw {
namespace {

struct LogState {
  std::mutex mutex;
  bool toStderr = true;
  std::ofstream file;
  std::filesystem::path filePath;
  // Not owned: a capture adds its address when constructed and takes it out when destroyed.
  std::vector<LogCapture*> captures;
};

// Never destroyed: objects torn down at exit may still log.
LogState& logState() {
  static LogState* state = new LogState;
  return *state;
}

std::string_view prefixOf(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "[info] ";
    case LogLevel::Warning: return "[warning] ";
    case LogLevel::Error: return "[error] ";
  }
  // Reached only by a value outside the enumerators, which is then shown as an error.
  return "[error] ";
}

// Goes straight to stderr: the log's own trouble must not recurse into the log.
void reportLogFileProblem(std::string_view what, const std::filesystem::path& file, std::string_view why = {}) {
  std::string line = "[error] ";
  line += what;
  line += " log file ";
  line += file.string();
  line += ": ";
  line += why.empty() ? std::error_code(errno, std::generic_category()).message() : std::string(why);
  line += "; logging goes on without it\n";
  std::fwrite(line.data(), 1, line.size(), stderr);
}

}  // namespace

void logWrite(LogLevel level, std::string_view message) {
  std::string line(prefixOf(level));
  line += message;
  line += '\n';

  LogState& state = logState();
  std::lock_guard lock(state.mutex);
  if (state.toStderr) std::fwrite(line.data(), 1, line.size(), stderr);
  if (state.file.is_open()) {
    // Flushed per line so that the lines before a crash are on disk.
    state.file.write(line.data(), static_cast<std::streamsize>(line.size()));
    state.file.flush();
    // Closing the file makes is_open() false for later lines, so a full disk is reported once and
    // not for every line.
    if (!state.file) {
      reportLogFileProblem("cannot write to", state.filePath);
      state.file.close();
    }
  }
  // Captures get the bare message without prefix or newline, whether or not stderr is on.
  for (LogCapture* capture : state.captures) capture->entries_.push_back({level, std::string(message)});
}

void logInfo(std::string_view message) { logWrite(LogLevel::Info, message); }
void logWarning(std::string_view message) { logWrite(LogLevel::Warning, message); }
void logError(std::string_view message) { logWrite(LogLevel::Error, message); }

bool setLogFile(const std::filesystem::path& file) {
  LogState& state = logState();
  std::lock_guard lock(state.mutex);
  state.file.close();
  // close() sets failbit when no file was open, and an earlier write may have failed too; a
  // leftover flag would make the next file look broken in logWrite.
  state.file.clear();
  state.filePath = file;
  // An empty path just turns file logging off, which counts as success.
  if (file.empty()) return true;
  // Opening a FIFO for writing would wait for a reader for ever.
  if (const std::string problem = nonRegularFileProblem(file); !problem.empty()) {
    reportLogFileProblem("cannot open", file, "it " + problem);
    return false;
  }
  state.file.open(file, std::ios::out | std::ios::app | std::ios::binary);
  if (state.file.is_open()) return true;
  reportLogFileProblem("cannot open", file);
  return false;
}

bool startRunLog(const std::filesystem::path& file, int keptRuns) {
  const auto numbered = [&](int run) {
    std::filesystem::path name = file;
    return run == 0 ? name : name += "." + std::to_string(run);
  };
  std::error_code ignored;  // a log that cannot move is appended to instead
  // Works from the oldest down so that no log lands on one still to be moved. With keptRuns 3,
  // ".2" becomes ".3", replacing the old ".3", then ".1" becomes ".2" and the file itself ".1".
  // With 0 nothing moves and the run appends to the existing file.
  for (int run = keptRuns - 1; run >= 0; --run)
    if (std::filesystem::is_regular_file(std::filesystem::symlink_status(numbered(run), ignored)))
      std::filesystem::rename(numbered(run), numbered(run + 1), ignored);
  return setLogFile(file);
}

void setLogToStderr(bool enabled) {
  LogState& state = logState();
  std::lock_guard lock(state.mutex);
  state.toStderr = enabled;
}

LogCapture::LogCapture() {
  LogState& state = logState();
  std::lock_guard lock(state.mutex);
  state.captures.push_back(this);
}

LogCapture::~LogCapture() {
  LogState& state = logState();
  std::lock_guard lock(state.mutex);
  // Once this has run under the lock, no logWrite can still reach the dying object.
  std::erase(state.captures, this);
}

// Returns a copy made under the lock, so the caller can walk it while other threads go on logging.
std::vector<LogEntry> LogCapture::entries() const {
  std::lock_guard lock(logState().mutex);
  return entries_;
}

bool LogCapture::contains(std::string_view substring) const {
  std::lock_guard lock(logState().mutex);
  return std::any_of(entries_.begin(), entries_.end(),
                     [&](const LogEntry& entry) { return entry.message.find(substring) != std::string::npos; });
}

std::size_t LogCapture::count(LogLevel level) const {
  std::lock_guard lock(logState().mutex);
  return static_cast<std::size_t>(
      std::count_if(entries_.begin(), entries_.end(), [&](const LogEntry& entry) { return entry.level == level; }));
}

void LogCapture::clear() {
  std::lock_guard lock(logState().mutex);
  entries_.clear();
}

}  // namespace gw
