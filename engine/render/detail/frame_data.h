// Engine-internal: everything one frame draws, gathered from the scene by FrameBuilder and
// handed to the backend. It holds the meshes and textures it names for the length of the frame.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/mat4.h"
#include "engine/render/detail/line_geometry.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/render_settings.h"
#include "engine/render/shader.h"
#include "engine/render/texture.h"

namespace gw::detail {

// One drawn copy of a mesh, laid out as the GPU reads it.
struct InstanceData {
  float model[16];       // column-major
  float color[4];        // the material colour
  float uvTransform[4];  // scale x, y, offset x, y
};

InstanceData instanceOf(const Material& material, const Mat4& model);

struct MeshDraw {
  std::shared_ptr<const Mesh> mesh;
  std::shared_ptr<const Texture> texture;  // null: untextured
  const Shader* shader = nullptr;
  bool outlined = false;
  std::uint32_t firstInstance = 0, instanceCount = 0;  // a range of FrameData::instanceBlocks
};

struct LineDraw {
  std::shared_ptr<const Texture> texture;
  const Shader* shader = nullptr;
  std::uint32_t firstVertex = 0, vertexCount = 0;  // a range of FrameData::lineVertices
};

struct TransparentDraw {
  enum class Kind { Mesh, Line };
  Kind kind;
  std::uint32_t index;    // into transparentMeshes or transparentLines
  float distanceSquared;  // from the camera, for the far-to-near order
};

struct ViewData {
  Mat4 view;
  Mat4 projection;
  Vec3 position;
  LineView lines;  // what camera-facing lines need of the view
};

struct Lighting {
  bool hasLight = false;
  Vec3 towardsLight = Vec3::up();  // unit
  Color light = Color::black();    // colour x intensity
  Color ambient = Color::black();
};

struct FrameData {
  std::optional<ViewData> view;  // none when there is no main camera: only the sky is drawn
  Lighting lighting;
  SkyGradient sky;
  Haze haze;

  // The frame's own instances (the transparent meshes'), drawn from instanceBlocks.
  std::vector<InstanceData> instances;
  // What the draws' instance ranges count through, block after block: first `instances`, then
  // the opaque batches' own lists, which hold still until the next frame is built.
  std::vector<std::span<const InstanceData>> instanceBlocks;
  std::vector<MeshDraw> opaqueMeshes;       // one per (mesh, shader, texture)
  std::vector<MeshDraw> transparentMeshes;  // one per renderer
  std::vector<LineVertex> lineVertices;
  std::vector<LineDraw> opaqueLines;
  std::vector<LineDraw> transparentLines;
  std::vector<TransparentDraw> transparentOrder;  // far to near

  std::size_t instanceCount() const;
  // Instance `index` of the blocks laid end to end.
  const InstanceData& instance(std::size_t index) const;

  void clear();
};

}  // namespace gw::detail
