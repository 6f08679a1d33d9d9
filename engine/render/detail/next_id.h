// Engine-internal: ids for GPU-mirrored resources (meshes, textures), unique for the run.
#pragma once

#include <atomic>
#include <cstdint>

namespace gw::detail {

inline std::uint64_t nextResourceId() {
  static std::atomic<std::uint64_t> next{1};
  return next++;
}

}  // namespace gw::detail
