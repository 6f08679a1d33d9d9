// A JSON parser for the texts saves are made of, feeding the same SAX handler as nlohmann's: it
// reads straight from the text, one string buffer reused for every key and string, where
// nlohmann's lexer copies every byte twice and keeps its position. It is never more lenient than
// nlohmann: whatever it does not take for certain (a syntax error, a \u escape, a number near the
// end of the double's range) it gives up on, and the caller reads the text again with nlohmann,
// whose messages name the place. So a text reads, or is refused by the handler, exactly as
// nlohmann would have it.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/utf8.h"

namespace gw::detail {

enum class DirectParse {
  Read,     // the whole text, into the handler
  Refused,  // the handler refused a value: its error stands
  GaveUp,   // read it again with nlohmann
};

// Handler: nlohmann's SAX events, with numberText(view) for a number that is not a 64-bit integer.
template <class Handler>
class DirectJsonParser {
 public:
  DirectJsonParser(std::string_view text, Handler& handler)
      : at_(text.data()), end_(text.data() + text.size()), handler_(handler) {}

  DirectParse parse() {
    bool wantValue = true;
    for (;;) {
      skipBlank();
      if (wantValue) {
        const DirectParse value = startValue(wantValue);
        if (value != DirectParse::Read) return value;
        continue;
      }
      if (closers_.empty()) return at_ == end_ ? DirectParse::Read : DirectParse::GaveUp;
      if (at_ == end_) return DirectParse::GaveUp;
      if (*at_ == ',') {
        ++at_;
        wantValue = true;
        if (closers_.back() == '}') {
          if (const DirectParse key = memberKey(); key != DirectParse::Read) return key;
        }
      } else if (*at_ == closers_.back()) {
        ++at_;
        const bool closed = closers_.back() == '}' ? handler_.end_object() : handler_.end_array();
        closers_.pop_back();
        if (!closed) return DirectParse::Refused;
      } else {
        return DirectParse::GaveUp;
      }
    }
  }

 private:
  static bool isDigit(char c) { return c >= '0' && c <= '9'; }

  void skipBlank() {
    // An indented text is mostly runs of spaces: eight at a time.
    constexpr std::uint64_t kEightSpaces = 0x2020202020202020;
    for (std::uint64_t word; end_ - at_ >= 8; at_ += 8) {
      std::memcpy(&word, at_, 8);
      if (word != kEightSpaces) break;
    }
    while (at_ < end_ && (*at_ == ' ' || *at_ == '\n' || *at_ == '\r' || *at_ == '\t')) ++at_;
  }

  static DirectParse outcome(bool taken) { return taken ? DirectParse::Read : DirectParse::Refused; }

  // A scalar, or the opening of an object or array with its first key; `wantValue` stays true
  // while a member's or element's value is still to come.
  DirectParse startValue(bool& wantValue) {
    if (at_ == end_) return DirectParse::GaveUp;
    wantValue = false;
    switch (*at_) {
      case '{': {
        ++at_;
        if (!handler_.start_object(0)) return DirectParse::Refused;
        skipBlank();
        if (at_ < end_ && *at_ == '}') {
          ++at_;
          return outcome(handler_.end_object());
        }
        closers_.push_back('}');
        wantValue = true;
        return memberKey();
      }
      case '[': {
        ++at_;
        if (!handler_.start_array(0)) return DirectParse::Refused;
        skipBlank();
        if (at_ < end_ && *at_ == ']') {
          ++at_;
          return outcome(handler_.end_array());
        }
        closers_.push_back(']');
        wantValue = true;
        return DirectParse::Read;
      }
      case '"':
        if (!readString()) return DirectParse::GaveUp;
        return outcome(handler_.string(buffer_));
      case 't': return literal("true") ? outcome(handler_.boolean(true)) : DirectParse::GaveUp;
      case 'f': return literal("false") ? outcome(handler_.boolean(false)) : DirectParse::GaveUp;
      case 'n': return literal("null") ? outcome(handler_.null()) : DirectParse::GaveUp;
      default: return number();
    }
  }

  // `"name"` and its colon, after an object's opening or a comma in it.
  DirectParse memberKey() {
    skipBlank();
    if (at_ == end_ || *at_ != '"' || !readString()) return DirectParse::GaveUp;
    if (!handler_.key(buffer_)) return DirectParse::Refused;
    skipBlank();
    if (at_ == end_ || *at_ != ':') return DirectParse::GaveUp;
    ++at_;
    return DirectParse::Read;
  }

  bool literal(std::string_view word) {
    if (std::string_view(at_, static_cast<std::size_t>(end_ - at_)).substr(0, word.size()) != word) return false;
    at_ += word.size();
    return true;
  }

  // Into buffer_, from the opening quote; false for what nlohmann refuses and for \u escapes.
  bool readString() {
    buffer_.clear();
    ++at_;
    const char* run = at_;
    while (at_ < end_) {
      const auto c = static_cast<unsigned char>(*at_);
      if (c == '"') {
        buffer_.append(run, at_);
        ++at_;
        return true;
      }
      if (c == '\\') {
        buffer_.append(run, at_);
        if (++at_ == end_ || !escaped(*at_++)) return false;
        run = at_;
      } else if (c < 0x20) {
        return false;
      } else if (c < 0x80) {
        ++at_;
      } else {
        const std::string_view rest(at_, static_cast<std::size_t>(end_ - at_));
        const utf8::Decoded decoded = utf8::decode(rest, 0);
        if (!decoded.valid) return false;
        at_ += decoded.length;
      }
    }
    return false;
  }

  bool escaped(char c) {
    switch (c) {
      case '"': buffer_ += '"'; return true;
      case '\\': buffer_ += '\\'; return true;
      case '/': buffer_ += '/'; return true;
      case 'b': buffer_ += '\b'; return true;
      case 'f': buffer_ += '\f'; return true;
      case 'n': buffer_ += '\n'; return true;
      case 'r': buffer_ += '\r'; return true;
      case 't': buffer_ += '\t'; return true;
      default: return false;
    }
  }

  // As nlohmann tells them: an integer that fits 64 bits is signed when negative and unsigned
  // otherwise; any other number goes as its text, refused by nlohmann when the double overflows.
  DirectParse number() {
    const char* start = at_;
    const bool negative = *at_ == '-';
    if (negative) ++at_;
    const char* digits = at_;
    if (at_ == end_ || !isDigit(*at_)) return DirectParse::GaveUp;
    if (*at_ == '0') {
      ++at_;
    } else {
      while (at_ < end_ && isDigit(*at_)) ++at_;
    }
    const std::int64_t wholeDigits = at_ - digits;
    bool whole = true;
    if (at_ < end_ && *at_ == '.') {
      whole = false;
      if (++at_ == end_ || !isDigit(*at_)) return DirectParse::GaveUp;
      while (at_ < end_ && isDigit(*at_)) ++at_;
    }
    std::int64_t exponent = 0;
    if (at_ < end_ && (*at_ == 'e' || *at_ == 'E')) {
      whole = false;
      ++at_;
      const bool negativeExponent = at_ < end_ && *at_ == '-';
      if (at_ < end_ && (*at_ == '-' || *at_ == '+')) ++at_;
      if (at_ == end_ || !isDigit(*at_)) return DirectParse::GaveUp;
      constexpr std::int64_t kFarBeyondAnyDouble = 1'000'000;
      for (; at_ < end_ && isDigit(*at_); ++at_)
        if (exponent < kFarBeyondAnyDouble) exponent = exponent * 10 + (*at_ - '0');
      if (negativeExponent) exponent = -exponent;
    }
    const std::string_view text(start, static_cast<std::size_t>(at_ - start));
    if (whole) {
      std::uint64_t magnitude = 0;
      bool fits = true;
      for (const char* d = digits; d < at_ && fits; ++d)
        fits = !__builtin_mul_overflow(magnitude, 10u, &magnitude) &&
               !__builtin_add_overflow(magnitude, static_cast<std::uint64_t>(*d - '0'), &magnitude);
      constexpr std::uint64_t kMostNegative = std::uint64_t{1} << 63;
      if (fits && !negative) return outcome(handler_.number_unsigned(magnitude));
      if (fits && magnitude <= kMostNegative)
        return outcome(handler_.number_integer(static_cast<std::int64_t>(0 - magnitude)));
    }
    // Below 10^308, so the double is finite; nearer its end, nlohmann decides.
    if (wholeDigits + exponent > 308) return DirectParse::GaveUp;
    return outcome(handler_.numberText(text));
  }

  const char* at_;
  const char* end_;
  Handler& handler_;
  std::vector<char> closers_;  // '}' or ']' for every open object or array
  std::string buffer_;
};

}  // namespace gw::detail
