/*
 * Assembles one frame in a fixed order: batches synced, view and lighting read, renderers asked to
 * add themselves, opaque batches appended, transparent draws sorted. Registered renderers call
 * back into addTransparentMesh() and addLine(), which append to the shared frame and record a sort
 * entry for whatever is transparent. Both measure from the camera, so geometry is gathered only
 * when there is a view.
 */
#include "engine/render/detail/frame_builder.h"

#include <algorithm>
#include <cmath>

#include "engine/math/mathf.h"
#include "engine/render/camera.h"
#include "engine/render/detail/draw_list.h"
#include "engine/render/detail/scene_registries.h"
#include "engine/render/light.h"
#include "engine/render/renderer.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"

namespace gw::detail {

const FrameData& FrameBuilder::build() {
  frame_.clear();
  // Must precede the walk over renderers(), because syncing adds transparent renderers to that
  // registry and removes them from it.
  drawList().sync();
  gatherView();
  gatherLighting();
  if (frame_.view) {
    for (Renderer* renderer : renderers().slots())
      if (renderer) renderer->addToFrame(*this);
    // Comes after the callbacks because it records a span over the frame's own instances; adding
    // another one later could reallocate them and leave the span dangling.
    addOpaqueBatches();
  }
  sortTransparent();
  return frame_;
}

void FrameBuilder::gatherView() {
  if (World* world = World::tryCurrent()) {
    const RenderSettings& look = world->activeScene().service<RenderSettings>();
    frame_.sky = look.sky();
    frame_.haze = look.haze();
  }
  const Camera* camera = Camera::main();
  if (!camera) return;
  const Vec3 position = camera->transform().position();
  // The height of the view at distance 1, divided by the pixels it covers. At 60 degrees and 1000
  // pixels that is 2 * tan(30°) / 1000, about 0.00115 units a pixel; it grows in proportion to
  // depth.
  const float worldPerPixel =
      2 * std::tan(camera->fieldOfView() * kDeg2Rad / 2) / static_cast<float>(camera->pixelHeight());
  frame_.view = ViewData{camera->worldToCameraMatrix(), camera->projectionMatrix(), position,
                         LineView{position, camera->transform().forward(), worldPerPixel, camera->nearClipPlane()}};
}

void FrameBuilder::gatherLighting() {
  if (World* world = World::tryCurrent())
    frame_.lighting.ambient = world->activeScene().service<RenderSettings>().ambientLight();
  const Light* light = Light::active();
  // Ambient light is already set by now, so a scene without an active light still has it.
  if (!light) return;
  frame_.lighting.hasLight = true;
  frame_.lighting.towardsLight = -light->transform().forward();
  frame_.lighting.light = light->color() * light->intensity();
}

void FrameBuilder::addTransparentMesh(const std::shared_ptr<const Mesh>& mesh, const Material& material,
                                      const Mat4& model, Vec3 worldCenter) {
  const auto index = static_cast<std::uint32_t>(frame_.transparentMeshes.size());
  frame_.transparentMeshes.push_back({mesh, material.mainTexture(), &material.shader(), material.outlined(), 0, 1});
  frame_.instances.push_back(instanceOf(material, model));
  // Sorting moves only these small records; the index keeps pointing at the mesh, which stays
  // where it was added.
  frame_.transparentOrder.push_back({TransparentDraw::Kind::Mesh, index, distanceSquaredFromCamera(worldCenter)});
}

void FrameBuilder::addLine(const LineShape& line, const Material& material) {
  const auto first = static_cast<std::uint32_t>(frame_.lineVertices.size());
  // The tint goes into a copy, since the renderer's own line must not change, and ends up in the
  // vertices.
  LineShape tinted = line;
  tinted.startColor = line.startColor * material.color();
  tinted.endColor = line.endColor * material.color();
  appendLineRibbon(tinted, frame_.view->lines, frame_.lineVertices);
  const auto count = static_cast<std::uint32_t>(frame_.lineVertices.size()) - first;
  const LineDraw draw{material.mainTexture(), &material.shader(), first, count};
  if (!material.shader().isTransparent()) {
    frame_.opaqueLines.push_back(draw);
    return;
  }
  Vec3 center;
  for (Vec3 p : line.points) center += p;
  // Sorted by the mean of its points, so a transparent line needs at least one.
  center = center / static_cast<float>(line.points.size());
  const auto index = static_cast<std::uint32_t>(frame_.transparentLines.size());
  frame_.transparentLines.push_back(draw);
  frame_.transparentOrder.push_back({TransparentDraw::Kind::Line, index, distanceSquaredFromCamera(center)});
}

// The frame's own (transparent) instances come first, then each batch's, in place. A batch of a
// mesh with nothing to draw is left out.
void FrameBuilder::addOpaqueBatches() {
  frame_.instanceBlocks.emplace_back(frame_.instances);
  auto first = static_cast<std::uint32_t>(frame_.instances.size());
  for (const auto& [key, batch] : drawList().batches()) {
    if (batch.draw.mesh->triangles().empty()) continue;
    MeshDraw& draw = frame_.opaqueMeshes.emplace_back(batch.draw);
    // Ranges count across the blocks: after 3 transparent instances, batches of 5 and 2 start at 3
    // and 8. A skipped batch adds no block, so it must not advance the count either.
    draw.firstInstance = first;
    draw.instanceCount = static_cast<std::uint32_t>(batch.instances.size());
    frame_.instanceBlocks.emplace_back(batch.instances);
    first += draw.instanceCount;
  }
}

void FrameBuilder::sortTransparent() {
  // Transparent meshes took their instances in the order they were added.
  for (std::uint32_t i = 0; i < frame_.transparentMeshes.size(); ++i) frame_.transparentMeshes[i].firstInstance = i;
  // Squared distances order the same as distances and need no root. The stable sort keeps draws at
  // equal distance in the order they were added, so they do not swap between otherwise equal
  // frames.
  std::stable_sort(
      frame_.transparentOrder.begin(), frame_.transparentOrder.end(),
      [](const TransparentDraw& a, const TransparentDraw& b) { return a.distanceSquared > b.distanceSquared; });
}

float FrameBuilder::distanceSquaredFromCamera(Vec3 point) const { return (point - frame_.view->position).sqrLength(); }

}  // namespace gw::detail
