// The engine log: plain lines at three levels, each sent to stderr, to the log file (if one is
// set) and to every LogCapture alive at the time. Callable from any thread; a capture records
// only between its construction and destruction.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace gw {

enum class LogLevel { Info, Warning, Error };

void logWrite(LogLevel level, std::string_view message);
void logInfo(std::string_view message);
void logWarning(std::string_view message);
void logError(std::string_view message);

// Appends every later line to `file`; an empty path stops file logging. A file that cannot be
// opened is reported once on stderr and logging goes on without it (returns false).
bool setLogFile(const std::filesystem::path& file);

// Starts a run's log at `file`, keeping the logs of the `keptRuns` runs before it as file.1
// (the last run) to file.N and dropping older ones, so the log does not grow for ever. Only
// regular files are moved. Then logs to `file` as setLogFile does.
bool startRunLog(const std::filesystem::path& file, int keptRuns);

// Lets noisy tests keep stderr quiet; the file and the captures still get every line.
void setLogToStderr(bool enabled);

struct LogEntry {
  LogLevel level;
  std::string message;
  bool operator==(const LogEntry&) const = default;
};

// Records every line logged while it lives. Nested captures all record.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  std::vector<LogEntry> entries() const;
  bool contains(std::string_view substring) const;
  std::size_t count(LogLevel level) const;
  void clear();

 private:
  friend void logWrite(LogLevel level, std::string_view message);
  std::vector<LogEntry> entries_;
};

}  // namespace gw
