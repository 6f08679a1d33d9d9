#include "engine/render/detail/frame_builder.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/math/mathf.h"
#include "engine/render/camera.h"
#include "engine/render/detail/scene_registries.h"
#include "engine/render/light.h"
#include "engine/render/renderer.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"

namespace gw::detail {
namespace {

InstanceData instanceOf(const Material& material, const Mat4& model) {
  InstanceData instance;
  std::copy(std::begin(model.m), std::end(model.m), instance.model);
  const Color c = material.color();
  const Vec2 scale = material.mainTextureScale(), offset = material.mainTextureOffset();
  const float color[4] = {c.r, c.g, c.b, c.a};
  const float uvTransform[4] = {scale.x, scale.y, offset.x, offset.y};
  std::copy(std::begin(color), std::end(color), instance.color);
  std::copy(std::begin(uvTransform), std::end(uvTransform), instance.uvTransform);
  return instance;
}

}  // namespace

std::size_t FrameBuilder::BatchKeyHash::operator()(const BatchKey& key) const {
  const std::hash<const void*> h;
  return h(key.mesh) ^ (h(key.shader) * 31) ^ (h(key.texture) * 1031) ^ (key.outlined ? 7919 : 0);
}

const FrameData& FrameBuilder::build() {
  frame_.clear();
  gatherView();
  gatherLighting();
  if (frame_.view) {
    for (Renderer* renderer : renderers().slots())
      if (renderer) renderer->addToFrame(*this);
  }
  flushOpaqueBatches();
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
  const float worldPerPixel =
      2 * std::tan(camera->fieldOfView() * kDeg2Rad / 2) / static_cast<float>(camera->pixelHeight());
  frame_.view = ViewData{camera->worldToCameraMatrix(), camera->projectionMatrix(), position,
                         LineView{position, camera->transform().forward(), worldPerPixel, camera->nearClipPlane()}};
}

void FrameBuilder::gatherLighting() {
  if (World* world = World::tryCurrent())
    frame_.lighting.ambient = world->activeScene().service<RenderSettings>().ambientLight();
  const Light* light = Light::active();
  if (!light) return;
  frame_.lighting.hasLight = true;
  frame_.lighting.towardsLight = -light->transform().forward();
  frame_.lighting.light = light->color() * light->intensity();
}

void FrameBuilder::addMesh(const std::shared_ptr<const Mesh>& mesh, const Material& material, const Mat4& model,
                           Vec3 worldCenter) {
  const Shader* shader = &material.shader();
  if (shader->isTransparent()) {
    const auto index = static_cast<std::uint32_t>(frame_.transparentMeshes.size());
    frame_.transparentMeshes.push_back({mesh, material.mainTexture(), shader, material.outlined(), 0, 1});
    frame_.instances.push_back(instanceOf(material, model));
    frame_.transparentOrder.push_back({TransparentDraw::Kind::Mesh, index, distanceSquaredFromCamera(worldCenter)});
    return;
  }
  Batch& batch = batches_[BatchKey{mesh.get(), shader, material.mainTexture().get(), material.outlined()}];
  if (batch.instances.empty()) batch.draw = {mesh, material.mainTexture(), shader, material.outlined(), 0, 0};
  batch.instances.push_back(instanceOf(material, model));
}

void FrameBuilder::addLine(const LineShape& line, const Material& material) {
  const auto first = static_cast<std::uint32_t>(frame_.lineVertices.size());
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
  center = center / static_cast<float>(line.points.size());
  const auto index = static_cast<std::uint32_t>(frame_.transparentLines.size());
  frame_.transparentLines.push_back(draw);
  frame_.transparentOrder.push_back({TransparentDraw::Kind::Line, index, distanceSquaredFromCamera(center)});
}

// Transparent instances were appended as they came; the opaque batches follow them in one block
// per batch. Batches that drew nothing this frame are dropped so they release their mesh.
void FrameBuilder::flushOpaqueBatches() {
  for (auto it = batches_.begin(); it != batches_.end();) {
    Batch& batch = it->second;
    if (batch.instances.empty()) {
      it = batches_.erase(it);
      continue;
    }
    batch.draw.firstInstance = static_cast<std::uint32_t>(frame_.instances.size());
    batch.draw.instanceCount = static_cast<std::uint32_t>(batch.instances.size());
    frame_.instances.insert(frame_.instances.end(), batch.instances.begin(), batch.instances.end());
    frame_.opaqueMeshes.push_back(batch.draw);
    batch.instances.clear();
    ++it;
  }
}

void FrameBuilder::sortTransparent() {
  // Transparent meshes took their instances in the order they were added.
  for (std::uint32_t i = 0; i < frame_.transparentMeshes.size(); ++i) frame_.transparentMeshes[i].firstInstance = i;
  std::stable_sort(
      frame_.transparentOrder.begin(), frame_.transparentOrder.end(),
      [](const TransparentDraw& a, const TransparentDraw& b) { return a.distanceSquared > b.distanceSquared; });
}

float FrameBuilder::distanceSquaredFromCamera(Vec3 point) const { return (point - frame_.view->position).sqrLength(); }

}  // namespace gw::detail
