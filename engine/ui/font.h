// Font: a TrueType font read from a file, answering glyph metrics and rasterising glyphs.
// Immutable once loaded and shared by pointer between every Text that uses it. The default UI
// font (DejaVu Sans, Latin and Cyrillic) is loaded once per run; when it is missing, text draws
// nothing after one log line.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

namespace gw {

inline constexpr const char* kDefaultFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

class Font {
 public:
  // Null, with a log line, when the file is missing, too large or not a usable TrueType font.
  static std::shared_ptr<const Font> load(const std::filesystem::path& file);
  // The font at kDefaultFontPath, loaded on the first call; null (logged once) when missing.
  static std::shared_ptr<const Font> defaultFont();

  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  // Unique for the run, so caches can key glyphs by font without holding it.
  std::uint64_t id() const { return id_; }

  // Distances in pixels for a font size of `size` pixels per em; descent is negative.
  struct LineMetrics {
    float ascent, descent, lineGap;
  };
  LineMetrics lineMetrics(float size) const;
  // 0 (the font's missing-glyph box) when the font has no glyph for the code point.
  int glyphIndex(char32_t codepoint) const;
  float advance(int glyph, float size) const;
  float kerning(int left, int right, float size) const;

  // Coverage bitmap of a glyph at a whole pixel size; (left, top) is where its top-left pixel
  // lies relative to the pen on the baseline, in pixels with y growing downwards.
  struct Bitmap {
    int width = 0, height = 0, left = 0, top = 0;
    std::vector<std::uint8_t> coverage;  // top row first
  };
  Bitmap rasterize(int glyph, int pixelSize) const;

 private:
  struct Impl;
  explicit Font(std::unique_ptr<Impl> impl);

  std::unique_ptr<Impl> impl_;
  std::uint64_t id_;
};

}  // namespace gw
