// Engine-internal: gathers one frame from the enabled renderers, the main camera, the active
// light and the active scene's RenderSettings. Opaque meshes are grouped by (mesh, shader,
// texture) into instanced draws; transparent meshes and lines are sorted far to near.
#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/render/detail/frame_data.h"
#include "engine/render/material.h"

namespace gw::detail {

class FrameBuilder {
 public:
  // The frame as it stands now. The result lives until the next build().
  const FrameData& build();

  // Called back by the renderers during build().
  void addMesh(const std::shared_ptr<const Mesh>& mesh, const Material& material, const Mat4& model, Vec3 worldCenter);
  void addLine(const LineShape& line, const Material& material);

 private:
  struct BatchKey {
    const Mesh* mesh;
    const Shader* shader;
    const Texture* texture;
    bool outlined;
    friend bool operator==(const BatchKey&, const BatchKey&) = default;
  };
  struct BatchKeyHash {
    std::size_t operator()(const BatchKey& key) const;
  };
  struct Batch {
    MeshDraw draw;
    std::vector<InstanceData> instances;
  };

  void gatherView();
  void gatherLighting();
  void flushOpaqueBatches();
  void sortTransparent();
  float distanceSquaredFromCamera(Vec3 point) const;

  FrameData frame_;
  std::unordered_map<BatchKey, Batch, BatchKeyHash> batches_;  // kept between frames for their capacity
};

}  // namespace gw::detail
