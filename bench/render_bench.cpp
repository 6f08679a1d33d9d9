// Frame time through the OpenGL backend (Mesa's llvmpipe): SDL's offscreen driver, or the X
// display when DISPLAY is set (xvfb-run). A field of identical lit blocks on a lit ground, seen
// as a player standing at its edge sees it, at each render quality; beside it, what the engine
// itself spends on the CPU to get a frame ready (gathering the scene, fitting the shadow
// cascades), which is all of the frame that is the project's and not the driver's.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "engine/render/camera.h"
#include "engine/render/detail/frame_builder.h"
#include "engine/render/detail/shadow_cascades.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitive_mesh.h"
#include "engine/render/render_system.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"

namespace {

using namespace gw;

constexpr int kRowLength = 100;  // blocks along x; the field grows away from the camera
constexpr float kSpacing = 1;    // touching, as built blocks are

// The first `grouped` blocks are children of one object, so moving it moves them all at once, as
// a driven vehicle or a carried build does. Returns that object (null when nothing is grouped).
Transform* buildField(int count, int grouped = 0) {
  auto material = std::make_shared<Material>(Shader::find("Legacy Shaders/Diffuse"));
  material->setColor({0.8f, 0.55f, 0.3f, 1});
  Transform* group = grouped > 0 ? &GameObject::create("Group")->transform() : nullptr;
  for (int i = 0; i < count; ++i) {
    GameObject* block = createPrimitive(PrimitiveType::Cube, "Block");
    const int row = i / kRowLength, layer = row % 2;
    block->transform().setPosition({(static_cast<float>(i % kRowLength) - kRowLength / 2) * kSpacing,
                                    0.5f + static_cast<float>(layer), static_cast<float>(row / 2) * kSpacing * 2});
    block->getComponent<MeshRenderer>()->setSharedMaterial(material);
    if (i < grouped) block->transform().setParent(group);
  }
  GameObject* ground = createPrimitive(PrimitiveType::Plane, "Ground");
  ground->transform().setLocalScale({20, 1, 20});
  GameObject* camera = GameObject::create("Camera");
  camera->setTag(Camera::kMainCameraTag);
  camera->transform().setPositionAndRotation({0, 8, -12}, Quat::euler(25, 0, 0));
  camera->addComponent<Camera>();
  GameObject::create("Sun")->addComponent<Light>()->transform().setEulerAngles({50, 30, 0});
  return group;
}

RenderQuality qualityOf(const benchmark::State& state) {
  return state.range(1) == 1 ? RenderQuality::High : RenderQuality::Low;
}

// A frame drawn and waited for: gather, shadow cascades (High), the scene, the copy to the window.
void offscreenFrame(benchmark::State& state) {
  if (!std::getenv("DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
  World world;
  std::string error;
  auto system = RenderSystem::createWindowed({"render bench", 1280, 720, false}, error);
  if (!system) {
    state.SkipWithError(error.c_str());
    return;
  }
  RenderSystem& render = *system;
  render.setQuality(qualityOf(state));
  world.addSystem(std::move(system));
  const int count = static_cast<int>(state.range(0));
  buildField(count);
  world.runFrame(1.0f / 60);  // uploads the meshes
  render.finishGpuWork();
  for (auto _ : state) {
    world.runFrame(1.0f / 60);
    render.finishGpuWork();
  }
  state.counters["draw_calls"] = render.lastFrameStats().drawCalls;
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(offscreenFrame)
    ->ArgNames({"blocks", "high"})
    ->Args({2000, 0})
    ->Args({2000, 1})
    ->Args({10000, 0})
    ->Args({10000, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The engine's own work for one frame, with no driver in it: the gather the backend draws from
// (the same at both qualities) and, at High, the cascades fitted to the view. With `moving`, a
// group of 10,000 of the blocks is moved every frame, and the move is part of the frame's cost.
constexpr int kMovingGroup = 10000;

void engineCpuPerFrame(benchmark::State& state) {
  World world;
  world.addSystem(RenderSystem::createHeadless(1280, 720));
  const int count = static_cast<int>(state.range(0));
  const bool moving = state.range(2) == 1;
  Transform* group = buildField(count, moving ? kMovingGroup : 0);
  world.runFrame(1.0f / 60);
  const bool high = qualityOf(state) == RenderQuality::High;
  detail::FrameBuilder builder;
  float x = 0;
  for (auto _ : state) {
    if (group) group->setPosition({x += 0.01f, 0, 0});
    const detail::FrameData& frame = builder.build();
    if (high)
      benchmark::DoNotOptimize(
          detail::fitShadowCascades(frame.view->view, frame.view->projection, frame.lighting.towardsLight));
    benchmark::DoNotOptimize(&frame);
  }
}
BENCHMARK(engineCpuPerFrame)
    ->ArgNames({"blocks", "high", "moving"})
    ->Args({1000, 0, 0})
    ->Args({10000, 0, 0})
    ->Args({10000, 1, 0})
    ->Args({100000, 0, 0})
    ->Args({100000, 1, 0})
    ->Args({10000, 0, 1})
    ->Args({100000, 0, 1})
    ->Args({100000, 1, 1})
    ->Unit(benchmark::kMillisecond);

// What High adds to the engine's frame, by itself.
void shadowFit(benchmark::State& state) {
  const Mat4 view = Mat4::trs({0, 8, -12}, Quat::euler(25, 0, 0), Vec3::one()).inverseAffine();
  const Mat4 projection = Mat4::perspective(60, 16.0f / 9, 0.3f, 1000);
  const Vec3 towardsLight = Vec3{-0.3f, 0.77f, -0.56f}.normalized();
  for (auto _ : state) benchmark::DoNotOptimize(detail::fitShadowCascades(view, projection, towardsLight));
}
BENCHMARK(shadowFit)->Unit(benchmark::kMicrosecond);

}  // namespace
