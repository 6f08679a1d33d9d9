// The process-wide preference store: integers and strings by key, kept as one JSON object in
// dataDirectory()/prefs.json. Loaded on first use; every change is written through at once, so
// a value survives a crash. A damaged file is reported once and kept aside as prefs.json.bad.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace gw {

class Preferences {
 public:
  // A key holding the other type reads as the default.
  static int getInt(std::string_view key, int defaultValue = 0);
  static std::string getString(std::string_view key, std::string_view defaultValue = "");
  static bool hasKey(std::string_view key);
  static std::vector<std::string> keys();

  // Each change writes the file; a failed write is logged, keeps the previous file, and the new
  // value stays set in memory for the rest of the run.
  static void setInt(std::string_view key, int value);
  static void setString(std::string_view key, std::string_view value);
  static void deleteKey(std::string_view key);
  static void deleteAll();
  static bool save();

  // Drops what is in memory and reads the file of the current data directory again.
  static void reload();
};

}  // namespace gw
