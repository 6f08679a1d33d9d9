// Engine-internal: GPU copies of textures, keyed by id. Material textures are followed through a
// weak pointer and deleted by sweep() once the texture is gone; overlay images carry no owner, so
// their copies are deleted after a while unused. A 1x1 white texture stands in for "none".
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/render/detail/gl/gl_object.h"
#include "engine/render/overlay.h"
#include "engine/render/texture.h"

namespace gw::detail {

class GlTextureCache {
 public:
  GlTextureCache();

  // Binds to texture unit 0; null binds the white texture.
  void bind(const std::shared_ptr<const Texture>& texture);
  void bind(const OverlayImage& image);
  void sweep();

 private:
  struct Entry {
    std::weak_ptr<const Texture> source;
    std::uint64_t version = ~std::uint64_t{0};  // nothing uploaded yet
    std::uint64_t lastUsedSweep = 0;
    GlTexture texture;
  };

  GlTexture white_;
  std::unordered_map<std::uint64_t, Entry> textures_;
  std::unordered_map<std::uint64_t, Entry> overlayImages_;
  std::uint64_t sweeps_ = 0;
};

}  // namespace gw::detail
