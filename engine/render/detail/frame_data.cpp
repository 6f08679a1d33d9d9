/*
 * Empties the frame for refilling: meshes and textures are released, while the vectors keep their
 * capacity.
 */
#include "engine/render/detail/frame_data.h"

namespace gw::detail {

void FrameData::clear() {
  view.reset();
  lighting = {};
  instances.clear();
  opaqueMeshes.clear();
  transparentMeshes.clear();
  lineVertices.clear();
  opaqueLines.clear();
  transparentLines.clear();
  transparentOrder.clear();
}

}  // namespace gw::detail
