/*
 * Fills a record from JSON text under the caller's limits. readInto drops a byte order mark, turns
 * away oversized or blank text, then runs DirectJsonParser, and nlohmann's parser only when that
 * one gives up. Both send their events to a RecordSaxHandler, whose stack of frames mirrors the
 * open objects and arrays: a key or an array element picks a sink, and the scalar or container
 * that follows goes into it. A handler method that returns false stops the parse, with the reason
 * left in error_. Values stored before a failure stay in the record.
 */
#include "engine/serialization/detail/json_reader.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "engine/serialization/detail/direct_json_parser.h"

namespace gw::detail {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

bool isBlank(std::string_view text) { return text.find_first_not_of(" \t\r\n") == std::string_view::npos; }

// nlohmann's own messages start with "[json.exception.parse_error.101] ".
std::string withoutExceptionTag(std::string_view message) {
  // Cuts through the first "] ", so "[json.exception.parse_error.101] parse error" becomes "parse
  // error"; a message without the tag is kept whole.
  if (message.starts_with('[')) {
    const std::size_t end = message.find("] ");
    if (end != std::string_view::npos) message.remove_prefix(end + 2);
  }
  return std::string(message);
}

// Receives nlohmann's SAX events and routes each value to its sink. One frame per open object
// or array; a frame without a container sink is an unknown member being skipped.
class RecordSaxHandler {
 public:
  RecordSaxHandler(Sink root, const json::JsonReadLimits& limits) : root_(root), limits_(limits) {}

  const std::string& error() const { return error_; }

  bool null() { return takeScalar({.kind = ScalarToken::Kind::Null}); }
  bool boolean(bool value) { return takeScalar({.kind = ScalarToken::Kind::Boolean, .boolean = value}); }
  bool number_integer(std::int64_t value) { return takeScalar({.kind = ScalarToken::Kind::Integer, .integer = value}); }
  bool number_unsigned(std::uint64_t value) {
    return takeScalar({.kind = ScalarToken::Kind::Unsigned, .unsignedInteger = value});
  }
  bool number_float(double, const std::string& text) {
    // The lexer writes the C locale's decimal point into the text; give it back its '.'.
    numberText_ = text;
    // Whatever is no digit, sign or exponent letter is taken for the decimal point: "1,5e3"
    // becomes "1.5e3", which parseNumber can read.
    for (char& c : numberText_) {
      if (std::string_view("0123456789+-eE").find(c) == std::string_view::npos) c = '.';
    }
    return numberText(numberText_);
  }
  bool numberText(std::string_view text) { return takeScalar({.kind = ScalarToken::Kind::Number, .numberText = text}); }
  bool string(std::string& value) { return takeScalar({.kind = ScalarToken::Kind::String, .string = &value}); }
  bool binary(nlohmann::json::binary_t&) { return fail("binary values are not JSON"); }

  bool start_object(std::size_t) { return open(false); }
  bool end_object() { return close(); }
  bool start_array(std::size_t) { return open(true); }
  bool end_array() { return close(); }

  bool key(std::string& name) {
    // The parsers report a key only inside an open object, so a frame exists. The sink is looked
    // up now and used when the value starts; a name the record lacks, or any name in a skipped
    // object, gives an empty sink.
    Frame& frame = frames_.back();
    frame.key = name;
    frame.member = frame.container ? frame.container.ops->member(frame.container.target, name) : Sink{};
    return true;
  }

  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& error) {
    error_ = withoutExceptionTag(error.what());
    return false;
  }

 private:
  struct Frame {
    Sink container;
    bool isArray = false;
    std::size_t elementCount = 0;
    std::string key{};
    Sink member{};  // where the value of `key` goes
  };

  // Where the value that starts now goes; an empty sink when it is being skipped. False, with
  // the error set, past the bound on elements.
  bool nextValueSink(Sink& sink) {
    if (frames_.empty()) {
      sink = root_;
      return true;
    }
    Frame& frame = frames_.back();
    if (!frame.isArray) {
      sink = frame.member;
      return true;
    }
    // Counted in skipped arrays too, and before anything can fail, since path() takes the index
    // from it as elementCount - 1.
    ++frame.elementCount;
    if (!frame.container) {
      sink = {};
      return true;
    }
    // The bound covers the whole text, not one array: with maxElements 5, two arrays of three fail
    // at the sixth element. Elements of skipped arrays do not count towards it.
    if (++elementsRead_ > limits_.maxElements)
      return fail("more than " + std::to_string(limits_.maxElements) + " array elements");
    // Appending can move the list's earlier elements, but their frames are popped by now, so no
    // frame still points into them.
    sink = frame.container.ops->nextElement(frame.container.target);
    return true;
  }

  bool takeScalar(ScalarToken token) {
    Sink sink;
    if (!nextValueSink(sink)) return false;
    if (!sink) return true;
    if (!sink.ops->takeScalar) return fail(expectedButGot(sink.ops->expected, token));
    std::string problem = sink.ops->takeScalar(sink.target, token);
    return problem.empty() || fail(std::move(problem));
  }

  bool open(bool isArray) {
    Sink sink;
    if (!nextValueSink(sink)) return false;
    // Skipped containers count as well, so unknown members cannot nest past the bound: with
    // maxDepth 2 the third opening bracket is refused.
    if (frames_.size() >= limits_.maxDepth) {
      return fail("nested deeper than " + std::to_string(limits_.maxDepth) + " levels");
    }
    // Stays empty for a skipped value, which makes everything nested in it skipped too.
    Sink container;
    if (sink) {
      const auto opener = isArray ? sink.ops->openArray : sink.ops->openObject;
      if (!opener) {
        return fail("expected " + std::string(sink.ops->expected) + ", got " + (isArray ? "an array" : "an object"));
      }
      container = opener(sink.target);
    }
    frames_.push_back({.container = container, .isArray = isArray});
    return true;
  }

  bool close() {
    frames_.pop_back();
    return true;
  }

  bool fail(std::string problem) {
    const std::string where = path();
    error_ = where.empty() ? problem + " at the top level" : where + ": " + problem;
    return false;
  }

  // Joins the frames from the outermost in: key "units", then element 0, then key "hp" gives
  // "units[0].hp".
  std::string path() const {
    std::string out;
    for (const Frame& frame : frames_) {
      if (frame.isArray) {
        out += '[' + std::to_string(frame.elementCount - 1) + ']';
      } else {
        if (!out.empty()) out += '.';
        out += frame.key;
      }
    }
    return out;
  }

  Sink root_;
  json::JsonReadLimits limits_;
  std::vector<Frame> frames_;
  std::size_t elementsRead_ = 0;
  std::string numberText_;
  std::string error_;
};

}  // namespace

json::JsonReadResult readInto(std::string_view text, Sink root, const json::JsonReadLimits& limits) {
  if (text.size() > limits.maxTextBytes) {
    return {.error = "text of " + std::to_string(text.size()) + " bytes is over the limit of " +
                     std::to_string(limits.maxTextBytes) + " bytes"};
  }
  if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
  if (isBlank(text)) return {.error = "empty text"};

  {
    RecordSaxHandler handler(root, limits);
    const DirectParse direct = DirectJsonParser(text, handler).parse();
    if (direct == DirectParse::Read) return {.ok = true};
    if (direct == DirectParse::Refused) return {.error = handler.error()};
  }
  // From the start, for nlohmann's message and its place; what was read before is read again.
  RecordSaxHandler handler(root, limits);
  // The fresh handler starts with no frames and a zero element count. A list filled by the first
  // pass is cleared when its array opens again, so its elements do not double.
  if (nlohmann::json::sax_parse(text.begin(), text.end(), &handler)) return {.ok = true};
  return {.error = handler.error().empty() ? "not valid JSON" : handler.error()};
}

}  // namespace gw::detail
