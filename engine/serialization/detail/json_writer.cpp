/*
 * Appends JSON to one string as the calls come in, keeping a stack of the open objects and arrays.
 * Each value passes through beginValue, which puts the comma and line break before an array
 * element; in an object key() has already done so, and afterKey_ tells beginValue to add nothing.
 * Inside an object each value therefore needs its own key() call first, and each begin call needs
 * its matching end. The stack also gives path() the place that warnings name.
 */
#include "engine/serialization/detail/json_writer.h"

#include <charconv>
#include <cmath>

#include "engine/platform/log.h"
#include "engine/platform/utf8.h"
#include "engine/serialization/detail/number_text.h"

namespace gw::detail {
namespace {

constexpr std::string_view kReplacementCharacter = "\xEF\xBF\xBD";
constexpr std::size_t kIndentWidth = 4;

void appendEscapedAscii(std::string& out, char c) {
  switch (c) {
    case '"': out += "\\\""; return;
    case '\\': out += "\\\\"; return;
    case '\b': out += "\\b"; return;
    case '\f': out += "\\f"; return;
    case '\n': out += "\\n"; return;
    case '\r': out += "\\r"; return;
    case '\t': out += "\\t"; return;
    default: break;
  }
  if (static_cast<unsigned char>(c) < 0x20) {
    constexpr char kHex[] = "0123456789abcdef";
    out += "\\u00";
    out += kHex[(c >> 4) & 0xF];
    out += kHex[c & 0xF];
  } else {
    out += c;
  }
}

template <class T>
void appendInteger(std::string& out, T value) {
  // The longest 64-bit value takes 20 characters, sign included, so to_chars has room for any of
  // them.
  char buffer[24];
  out.append(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
}

}  // namespace

void JsonWriter::beginObject() { open('{', false); }
void JsonWriter::endObject() { close('}'); }
void JsonWriter::beginArray() { open('[', true); }
void JsonWriter::endArray() { close(']'); }

void JsonWriter::key(std::string_view name) {
  Level& level = levels_.back();
  if (level.count++ > 0) text_ += ',';
  newLine();
  appendQuoted(name);
  text_ += style_ == json::JsonStyle::Indented ? ": " : ":";
  level.key = name;
  afterKey_ = true;
}

void JsonWriter::writeBool(bool value) {
  beginValue();
  text_ += value ? "true" : "false";
}

void JsonWriter::writeInteger(std::int64_t value) {
  beginValue();
  appendInteger(text_, value);
}

void JsonWriter::writeUnsigned(std::uint64_t value) {
  beginValue();
  appendInteger(text_, value);
}

void JsonWriter::writeFloat(float value) { writeFloatOf(value); }
void JsonWriter::writeFloat(double value) { writeFloatOf(value); }

template <class T>
void JsonWriter::writeFloatOf(T value) {
  // Runs before the warning, because path() takes an array index from count - 1 and count must
  // already include this value.
  beginValue();
  if (!std::isfinite(value)) {
    logWarning(path() + ": not a finite number, written as 0.0");
    value = 0;
  }
  appendShortest(text_, value);
}

void JsonWriter::writeString(std::string_view value) {
  beginValue();
  appendQuoted(value);
}

void JsonWriter::appendQuoted(std::string_view text) {
  text_ += '"';
  bool replaced = false;
  while (!text.empty()) {
    const utf8::Decoded decoded = utf8::decode(text, 0);
    // Zero stands for a bad byte: that one byte is replaced and decoding resumes at the next, so
    // the loop advances on any input.
    const std::size_t length = decoded.valid ? decoded.length : 0;
    if (length == 0) {
      text_ += kReplacementCharacter;
      replaced = true;
      text.remove_prefix(1);
    } else if (length == 1) {
      appendEscapedAscii(text_, text.front());
      text.remove_prefix(1);
    } else {
      text_ += text.substr(0, length);
      text.remove_prefix(length);
    }
  }
  text_ += '"';
  if (replaced) logWarning(path() + ": text is not valid UTF-8, bad bytes written as U+FFFD");
}

void JsonWriter::beginValue() {
  if (afterKey_) {
    afterKey_ = false;
    return;
  }
  if (levels_.empty()) return;
  Level& level = levels_.back();
  if (level.count++ > 0) text_ += ',';
  newLine();
}

void JsonWriter::open(char bracket, bool isArray) {
  // Comes before the push, so that the comma and the count belong to the enclosing level.
  beginValue();
  text_ += bracket;
  levels_.push_back({.isArray = isArray});
}

void JsonWriter::close(char bracket) {
  // Read before the pop discards it. An empty container closes on the same line, as {} or [];
  // otherwise the line break comes after the pop, so the bracket lines up with the enclosing
  // level.
  const bool empty = levels_.back().count == 0;
  levels_.pop_back();
  if (!empty) newLine();
  text_ += bracket;
}

void JsonWriter::newLine() {
  if (style_ != json::JsonStyle::Indented) return;
  text_ += '\n';
  text_.append(kIndentWidth * levels_.size(), ' ');
}

std::string JsonWriter::path() const {
  std::string out;
  for (const Level& level : levels_) {
    if (level.isArray) {
      out += '[';
      appendInteger(out, level.count - 1);
      out += ']';
    } else {
      if (!out.empty()) out += '.';
      out += level.key;
    }
  }
  return out.empty() ? "top level" : out;
}

}  // namespace gw::detail
