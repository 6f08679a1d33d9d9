#include "engine/platform/preferences_file.h"

#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>

namespace gw {
namespace {

using Json = nlohmann::json;

// A SAX reader rather than a parsed document: members read before a syntax error survive a
// truncated file, and deep nesting inside a rejected member costs no tree.
class FlatObjectReader {
 public:
  explicit FlatObjectReader(PreferenceMap& values) : values_(values) {}

  bool null() { return skipValue(); }
  bool boolean(bool) { return skipValue(); }
  bool number_integer(Json::number_integer_t value) { return integer(value); }
  bool number_unsigned(Json::number_unsigned_t value) {
    if (value > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return skipValue();
    return integer(static_cast<std::int64_t>(value));
  }
  bool number_float(Json::number_float_t, const std::string&) { return skipValue(); }
  bool binary(Json::binary_t&) { return skipValue(); }
  bool string(std::string& value) {
    if (depth_ != 1) return skipValue();
    values_[key_] = std::move(value);
    return true;
  }
  bool key(std::string& key) {
    if (depth_ == 1) key_ = std::move(key);
    return true;
  }
  bool start_object(std::size_t) { return openContainer(true); }
  bool end_object() { return closeContainer(); }
  bool start_array(std::size_t) { return openContainer(false); }
  bool end_array() { return closeContainer(); }
  bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception&) {
    syntaxErrorAt_ = position;
    syntaxError_ = true;
    return false;
  }

  std::string problem() const {
    if (!rootIsObject_) return "not a JSON object";
    std::string problem;
    if (syntaxError_) problem = "not valid JSON at byte " + std::to_string(syntaxErrorAt_);
    if (skipped_ > 0) {
      if (!problem.empty()) problem += "; ";
      problem += std::to_string(skipped_) + " values that are neither integers nor strings";
    }
    return problem;
  }

 private:
  bool integer(std::int64_t value) {
    if (depth_ != 1 || value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) {
      return skipValue();
    }
    values_[key_] = static_cast<int>(value);
    return true;
  }
  // A member of the wrong type counts once, however much it holds. A root that is no object
  // stops the parse: nothing in it can be a preference.
  bool skipValue() {
    if (depth_ == 0) {
      rootIsObject_ = false;
      return false;
    }
    if (depth_ == 1) ++skipped_;
    return true;
  }
  bool openContainer(bool isObject) {
    if (depth_ == 0 && !isObject) return skipValue();
    if (depth_ > 0) skipValue();
    ++depth_;
    return true;
  }
  bool closeContainer() {
    --depth_;
    return true;
  }

  PreferenceMap& values_;
  std::string key_;
  int depth_ = 0;
  bool rootIsObject_ = true;
  bool syntaxError_ = false;
  std::size_t syntaxErrorAt_ = 0;
  std::size_t skipped_ = 0;
};

}  // namespace

ParsedPreferences parsePreferences(std::string_view text) {
  ParsedPreferences parsed;
  FlatObjectReader reader(parsed.values);
  Json::sax_parse(text, &reader);
  parsed.problem = reader.problem();
  return parsed;
}

std::string serializePreferences(const PreferenceMap& values) {
  Json object = Json::object();
  for (const auto& entry : values) {
    std::visit([&](const auto& held) { object[entry.first] = held; }, entry.second);
  }
  // Strings set by the game need not be valid UTF-8; such bytes are stored as U+FFFD rather than
  // failing the whole write.
  return object.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

}  // namespace gw
