/*
 * Uploads pixels to OpenGL lazily: a bind looks up the entry for the id, creates its texture if
 * needed, and uploads again only when the stored version differs from the source's. Both bind
 * overloads leave a texture on unit 0, the white one when there is nothing usable to show. The two
 * kinds of image live in separate maps because they end differently. sweep() advances the counter
 * by which overlay images age, so their lifetime is measured in calls to it.
 */
#include "engine/render/detail/gl/gl_texture_cache.h"

namespace gw::detail {
namespace {

constexpr std::uint64_t kOverlayImageIdleSweeps = 300;  // about five seconds of frames

// Mipmapped textures are minified smoothly: a fine pattern such as the ground's grid seen at a
// distance would otherwise shimmer into moire.
void upload(GLuint texture, int width, int height, GLenum format, const std::uint8_t* pixels, GLint filter, GLint wrap,
            bool mipmapped = false) {
  glBindTexture(GL_TEXTURE_2D, texture);
  // Rows are packed without padding. Under GL's default alignment of 4, a one-byte-per-pixel image
  // 5 wide would be read as if each row took 8 bytes.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, format == GL_RED ? GL_R8 : GL_RGBA8, width, height, 0, format, GL_UNSIGNED_BYTE,
               pixels);
  if (mipmapped) glGenerateMipmap(GL_TEXTURE_2D);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mipmapped ? GL_LINEAR_MIPMAP_LINEAR : filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
}

}  // namespace

GlTextureCache::GlTextureCache() : white_(makeTexture()) {
  const std::uint8_t white[4] = {255, 255, 255, 255};
  upload(white_.get(), 1, 1, GL_RGBA, white, GL_NEAREST, GL_REPEAT);
}

void GlTextureCache::bind(const std::shared_ptr<const Texture>& texture) {
  glActiveTexture(GL_TEXTURE0);
  if (!texture) {
    glBindTexture(GL_TEXTURE_2D, white_.get());
    return;
  }
  Entry& entry = textures_[texture->id()];
  if (!entry.texture) {
    // Held weakly, so the cache does not keep the texture alive; sweep() sees it expire.
    entry.source = texture;
    entry.texture = makeTexture();
  }
  if (entry.version != texture->version()) {
    // Repeat, so that a negative texture scale mirrors instead of clamping.
    upload(entry.texture.get(), texture->width(), texture->height(), GL_RGBA, texture->pixels().data(),
           texture->filter() == TextureFilter::Point ? GL_NEAREST : GL_LINEAR, GL_REPEAT,
           texture->filter() == TextureFilter::Bilinear);
    entry.version = texture->version();
  }
  glBindTexture(GL_TEXTURE_2D, entry.texture.get());
}

void GlTextureCache::bind(const OverlayImage& image) {
  glActiveTexture(GL_TEXTURE0);
  if (!image.pixels || image.width <= 0 || image.height <= 0) {
    glBindTexture(GL_TEXTURE_2D, white_.get());
    return;
  }
  Entry& entry = overlayImages_[image.id];
  if (!entry.texture) entry.texture = makeTexture();
  if (entry.version != image.version) {
    const GLenum format = image.format == OverlayImage::Format::Alpha8 ? GL_RED : GL_RGBA;
    upload(entry.texture.get(), image.width, image.height, format, image.pixels, GL_LINEAR, GL_CLAMP_TO_EDGE);
    entry.version = image.version;
  }
  // Stamped on each bind, not only on upload, so an unchanged image that is still drawn stays
  // cached. One last bound at sweep 10 is dropped at sweep 311, when the difference first exceeds
  // 300.
  entry.lastUsedSweep = sweeps_;
  glBindTexture(GL_TEXTURE_2D, entry.texture.get());
}

void GlTextureCache::sweep() {
  ++sweeps_;
  std::erase_if(textures_, [](const auto& e) { return e.second.source.expired(); });
  std::erase_if(overlayImages_,
                [this](const auto& e) { return sweeps_ - e.second.lastUsedSweep > kOverlayImageIdleSweeps; });
}

}  // namespace gw::detail
