// Streaming JSON text writer: layout (commas, line breaks, indentation), string escaping and
// number text. One writer produces one text; the typed layer in value_writer.h drives it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/serialization/json_options.h"

namespace gw::detail {

class JsonWriter {
 public:
  explicit JsonWriter(json::JsonStyle style) : style_(style) {}

  void beginObject();
  void endObject();
  void beginArray();
  void endArray();
  // The next value written is this member's. `name` must outlive that value.
  void key(std::string_view name);

  void writeBool(bool value);
  void writeInteger(std::int64_t value);
  void writeUnsigned(std::uint64_t value);
  // NaN and infinity have no JSON form: they are written as 0.0 with a warning naming the field.
  void writeFloat(float value);
  void writeFloat(double value);
  // Control characters, quotes and backslashes are escaped; bytes that are not valid UTF-8 are
  // replaced by U+FFFD with a warning, so the text always reads back.
  void writeString(std::string_view value);

  std::string take() && { return std::move(text_); }

 private:
  struct Level {
    bool isArray = false;
    std::size_t count = 0;
    std::string_view key{};  // the member being written, for warnings
  };

  void beginValue();
  void open(char bracket, bool isArray);
  void close(char bracket);
  void newLine();
  void appendQuoted(std::string_view text);
  template <class T>
  void writeFloatOf(T value);
  std::string path() const;

  json::JsonStyle style_;
  std::string text_;
  std::vector<Level> levels_;
  bool afterKey_ = false;
};

}  // namespace gw::detail
