/*
 * Gives each image the next id from one shared counter and takes over its pixel buffer.
 */
#include "engine/ui/ui_texture.h"

#include <utility>

namespace gw {
namespace {
std::uint64_t nextTextureId = 1;
}

UiTexture::UiTexture(Format format, int width, int height, std::vector<std::uint8_t> pixels)
    : id_(nextTextureId++), format_(format), width_(width), height_(height), pixels_(std::move(pixels)) {}

}  // namespace gw
