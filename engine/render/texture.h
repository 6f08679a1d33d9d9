// Texture: an RGBA8 image a material draws with, shared by pointer between materials
// (std::shared_ptr<const Texture>). Rows are stored bottom row first, so pixel (x, y) sits at
// uv ((x + 0.5) / width, (y + 0.5) / height). Coordinates outside [0, 1] repeat, so a negative
// texture scale mirrors. The GPU copy follows version(); ids are never reused in a run.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/color.h"

namespace gw {

enum class TextureFilter { Point, Bilinear };

class Texture {
 public:
  // A width x height texture filled with `fill`; sizes below one pixel become one.
  Texture(int width, int height, Color fill = Color::white());
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  // A PNG, JPEG, BMP or TGA file, flipped so the bottom row comes first. A missing or damaged
  // file gives null with one warning naming it; materials without a texture draw untextured.
  static std::shared_ptr<Texture> loadFile(const std::filesystem::path& file);

  std::uint64_t id() const { return id_; }
  std::uint64_t version() const { return version_; }
  int width() const { return width_; }
  int height() const { return height_; }
  const std::vector<std::uint8_t>& pixels() const { return pixels_; }  // RGBA8, bottom row first

  Color pixel(int x, int y) const;           // coordinates are clamped into the image
  void setPixel(int x, int y, Color color);  // outside the image: ignored
  TextureFilter filter() const { return filter_; }
  void setFilter(TextureFilter filter);

 private:
  Texture(int width, int height, std::vector<std::uint8_t> pixels);
  void changed() { ++version_; }

  std::uint64_t id_;
  std::uint64_t version_ = 1;
  int width_, height_;
  std::vector<std::uint8_t> pixels_;
  TextureFilter filter_ = TextureFilter::Bilinear;
};

}  // namespace gw
