// Engine-internal: gathers one frame from the enabled renderers, the main camera, the active
// light and the active scene's RenderSettings. Opaque meshes come as the draw list's instanced
// batches; transparent meshes and lines are gathered anew and sorted far to near.
#pragma once

#include <memory>

#include "engine/render/detail/frame_data.h"
#include "engine/render/material.h"

namespace gw::detail {

class FrameBuilder {
 public:
  // The frame as it stands now. The result lives until the next build(), by this builder or another.
  const FrameData& build();

  // Called back by the renderers during build().
  void addTransparentMesh(const std::shared_ptr<const Mesh>& mesh, const Material& material, const Mat4& model,
                          Vec3 worldCenter);
  void addLine(const LineShape& line, const Material& material);

 private:
  void gatherView();
  void gatherLighting();
  void addOpaqueBatches();
  void sortTransparent();
  float distanceSquaredFromCamera(Vec3 point) const;

  FrameData frame_;
};

}  // namespace gw::detail
