/*
 * Recognises a CPU rasterizer by searching the lowercased renderer name for known names, which may
 * stand anywhere within a longer string.
 */
#include "engine/render/detail/render_backend.h"

#include <algorithm>
#include <cctype>

namespace gw::detail {

bool isSoftwareRendererName(std::string_view name) {
  std::string lower(name);
  // Taken as unsigned char because std::tolower is undefined for negative values.
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  for (std::string_view software : {"llvmpipe", "softpipe", "swiftshader"})
    if (lower.find(software) != std::string::npos) return true;
  return false;
}

}  // namespace gw::detail
