/*
 * Decodes UTF-8 one sequence at a time, keeping no state between calls. decode does all the
 * checking, and isValid and decodeAll walk the text by the length it returns. codepointCount and
 * byteOffset skip that work and only tell continuation bytes from the rest, which is why they need
 * valid text.
 */
#include "engine/platform/utf8.h"

namespace gw::utf8 {
namespace {

bool isContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// Sequence length from the lead byte and the allowed range of the second byte; the narrower
// second-byte ranges are what rule out overlong forms, surrogates and values past U+10FFFF.
struct LeadByte {
  std::size_t length;
  unsigned char secondMin, secondMax;
  char32_t bits;
};

// Refuses 0x80 to 0xC1 (continuation bytes and leads that could only start overlong forms) and
// 0xF5 upwards.
bool readLead(unsigned char b, LeadByte& lead) {
  if (b >= 0xC2 && b <= 0xDF)
    lead = {2, 0x80, 0xBF, char32_t(b & 0x1F)};
  else if (b == 0xE0)
    lead = {3, 0xA0, 0xBF, char32_t(b & 0x0F)};
  else if (b == 0xED)
    lead = {3, 0x80, 0x9F, char32_t(b & 0x0F)};
  else if (b >= 0xE1 && b <= 0xEF)
    lead = {3, 0x80, 0xBF, char32_t(b & 0x0F)};
  else if (b == 0xF0)
    lead = {4, 0x90, 0xBF, char32_t(b & 0x07)};
  else if (b >= 0xF1 && b <= 0xF3)
    lead = {4, 0x80, 0xBF, char32_t(b & 0x07)};
  else if (b == 0xF4)
    lead = {4, 0x80, 0x8F, char32_t(b & 0x07)};
  else
    return false;
  return true;
}

}  // namespace

Decoded decode(std::string_view text, std::size_t offset) {
  const auto b0 = static_cast<unsigned char>(text[offset]);
  if (b0 < 0x80) return {b0, 1, true};
  LeadByte lead;
  // The length check must come before the later bytes are read. A sequence cut off by the end of
  // the text yields the default Decoded, one invalid byte long.
  if (!readLead(b0, lead) || offset + lead.length > text.size()) return {};
  const auto b1 = static_cast<unsigned char>(text[offset + 1]);
  if (b1 < lead.secondMin || b1 > lead.secondMax) return {};
  // Each further byte adds six bits: E2 82 AC starts with bits 2, becomes 0x82, then 0x20AC.
  char32_t cp = (lead.bits << 6) | (b1 & 0x3F);
  for (std::size_t i = 2; i < lead.length; ++i) {
    const auto b = static_cast<unsigned char>(text[offset + i]);
    if (!isContinuation(b)) return {};
    cp = (cp << 6) | (b & 0x3F);
  }
  return {cp, lead.length, true};
}

bool isValid(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    const Decoded d = decode(text, i);
    if (!d.valid) return false;
    i += d.length;
  }
  return true;
}

std::u32string decodeAll(std::string_view text) {
  std::u32string out;
  // No sequence yields more code points than it has bytes, so this is enough room.
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const Decoded d = decode(text, i);
    out.push_back(d.codepoint);
    i += d.length;
  }
  return out;
}

std::size_t codepointCount(std::string_view text) {
  std::size_t count = 0;
  for (unsigned char b : text)
    if (!isContinuation(b)) ++count;
  return count;
}

std::size_t byteOffset(std::string_view text, std::size_t index) {
  std::size_t offset = 0;
  for (; offset < text.size() && index > 0; --index) {
    // Steps over one lead byte, then its continuation bytes: in C3 A9 62, index 1 gives offset 2.
    ++offset;
    while (offset < text.size() && isContinuation(static_cast<unsigned char>(text[offset]))) ++offset;
  }
  return offset;
}

}  // namespace gw::utf8
