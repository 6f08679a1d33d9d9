// Engine-internal: the render backend's side of Screen.
#pragma once

namespace gw::detail {

// Sizes below one pixel are taken as one, so aspect ratios stay finite.
void setScreenSize(int width, int height);

}  // namespace gw::detail
