/*
 * Loads a font file into memory and answers metric and bitmap requests through stb_truetype.
 * Loading checks the size, then the table directory, and then lets the library parse the data; a
 * failure at any step logs a line and returns null. After that the methods only read the parsed
 * font, converting its own units to pixels with a scale computed from the requested size.
 */
#include "engine/ui/font.h"

#include <stb/stb_truetype.h>

#include <fstream>
#include <iterator>
#include <string>
#include <system_error>

#include "engine/platform/log.h"

namespace gw {
namespace {

// 64 MiB, compared with the file's size before anything is read into memory.
constexpr std::uintmax_t kMaxFontFileBytes = 64u << 20;

// Most significant byte first: the bytes 1 and 2 give 1 * 256 + 2 = 258. The caller must have
// checked that the range lies inside data, and at most 4 bytes fit the result.
std::uint32_t readBigEndian(const std::vector<unsigned char>& data, std::size_t at, int bytes) {
  std::uint32_t value = 0;
  for (int i = 0; i < bytes; ++i) value = (value << 8) | data[at + static_cast<std::size_t>(i)];
  return value;
}

// stb_truetype trusts the table directory; a truncated or damaged file would send it reading past
// the end, so every table must lie inside the file before the font is handed over.
bool tableDirectoryFits(const std::vector<unsigned char>& data, std::size_t fontOffset) {
  // A 12-byte header holds the table count at byte 4, and one 16-byte record per table follows, so
  // 10 tables need 12 + 160 = 172 bytes. Each size is checked before the bytes are read.
  if (fontOffset + 12 > data.size()) return false;
  const std::size_t tables = readBigEndian(data, fontOffset + 4, 2);
  if (fontOffset + 12 + tables * 16 > data.size()) return false;
  for (std::size_t i = 0; i < tables; ++i) {
    const std::size_t record = fontOffset + 12 + i * 16;
    // Held in 64 bits so the sum of two 32-bit values cannot wrap round and pass the check. Table
    // offsets count from the start of the file, not from fontOffset.
    const std::uint64_t offset = readBigEndian(data, record + 8, 4);
    const std::uint64_t length = readBigEndian(data, record + 12, 4);
    if (offset + length > data.size()) return false;
  }
  return true;
}

}  // namespace

// Defined here to keep stb_truetype out of the header. The bytes in data must not be reallocated
// once info is initialised.
struct Font::Impl {
  std::vector<unsigned char> data;  // stbtt_fontinfo points into it
  stbtt_fontinfo info{};
  int ascent = 0, descent = 0, lineGap = 0;  // font units
};

namespace {
std::uint64_t nextFontId = 1;
}

Font::Font(std::unique_ptr<Impl> impl) : impl_(std::move(impl)), id_(nextFontId++) {}
// Defaulted here because unique_ptr needs the complete Impl to delete it.
Font::~Font() = default;

std::shared_ptr<const Font> Font::load(const std::filesystem::path& file) {
  const std::string name = file.string();
  std::error_code error;
  // The error_code overload reports a missing file as a value instead of throwing.
  const std::uintmax_t size = std::filesystem::file_size(file, error);
  if (error) {
    logError("Font '" + name + "' cannot be read (" + error.message() + "); text in it draws nothing");
    return nullptr;
  }
  if (size > kMaxFontFileBytes) {
    logError("Font '" + name + "' is larger than 64 MiB; text in it draws nothing");
    return nullptr;
  }
  auto impl = std::make_unique<Impl>();
  std::ifstream in(file, std::ios::binary);
  impl->data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  // Index 0 picks the first font if the file is a collection. A file that yielded no bytes gets -1
  // and fails the next test.
  const int offset = impl->data.empty() ? -1 : stbtt_GetFontOffsetForIndex(impl->data.data(), 0);
  // The order matters: the directory must pass before stbtt_InitFont follows its offsets.
  if (offset < 0 || !tableDirectoryFits(impl->data, static_cast<std::size_t>(offset)) ||
      !stbtt_InitFont(&impl->info, impl->data.data(), offset)) {
    logError("Font '" + name + "' is not a usable TrueType font; text in it draws nothing");
    return nullptr;
  }
  stbtt_GetFontVMetrics(&impl->info, &impl->ascent, &impl->descent, &impl->lineGap);
  // std::make_shared could not call the private constructor.
  return std::shared_ptr<const Font>(new Font(std::move(impl)));
}

std::shared_ptr<const Font> Font::defaultFont() {
  // The static also keeps a null result, so a failed load is neither retried nor logged again.
  static const std::shared_ptr<const Font> font = load(kDefaultFontPath);
  return font;
}

Font::LineMetrics Font::lineMetrics(float size) const {
  // For a font with 2048 units per em, size 16 gives a scale of 1/128, so an ascent of 1024 units
  // becomes 8 pixels.
  const float scale = stbtt_ScaleForMappingEmToPixels(&impl_->info, size);
  return {impl_->ascent * scale, impl_->descent * scale, impl_->lineGap * scale};
}

int Font::glyphIndex(char32_t codepoint) const {
  return stbtt_FindGlyphIndex(&impl_->info, static_cast<int>(codepoint));
}

float Font::advance(int glyph, float size) const {
  int advanceWidth = 0, leftBearing = 0;
  stbtt_GetGlyphHMetrics(&impl_->info, glyph, &advanceWidth, &leftBearing);
  return advanceWidth * stbtt_ScaleForMappingEmToPixels(&impl_->info, size);
}

// Takes glyph indices, not code points; the result is an adjustment to the left glyph's advance
// and may be negative.
float Font::kerning(int left, int right, float size) const {
  return stbtt_GetGlyphKernAdvance(&impl_->info, left, right) * stbtt_ScaleForMappingEmToPixels(&impl_->info, size);
}

Font::Bitmap Font::rasterize(int glyph, int pixelSize) const {
  const float scale = stbtt_ScaleForMappingEmToPixels(&impl_->info, static_cast<float>(pixelSize));
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  stbtt_GetGlyphBitmapBox(&impl_->info, glyph, scale, scale, &x0, &y0, &x1, &y1);
  Bitmap bitmap;
  bitmap.left = x0;
  bitmap.top = y0;
  bitmap.width = x1 - x0;
  bitmap.height = y1 - y0;
  // A glyph without an outline, such as a space, comes back with every field zero.
  if (bitmap.width <= 0 || bitmap.height <= 0) return Bitmap{};
  bitmap.coverage.resize(static_cast<std::size_t>(bitmap.width) * static_cast<std::size_t>(bitmap.height));
  // The stride equals the width, so rows are packed without gaps; GlyphAtlas::blit relies on that.
  stbtt_MakeGlyphBitmap(&impl_->info, bitmap.coverage.data(), bitmap.width, bitmap.height, bitmap.width, scale, scale,
                        glyph);
  return bitmap;
}

}  // namespace gw
