// Frame time of many identical cubes through the OpenGL backend (Mesa's llvmpipe): SDL's
// offscreen driver, or the X display when DISPLAY is set (xvfb-run). Identical cubes share one
// instanced draw, so ten times the cubes must cost far less than ten times the frame.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitive_mesh.h"
#include "engine/render/render_system.h"
#include "engine/scene/world.h"

namespace {

using namespace gw;

constexpr int kGridSide = 100;  // the camera frames a 100 x 100 grid whatever the count
constexpr float kSpacing = 1.5f;

void buildCubeGrid(int count) {
  auto material = std::make_shared<Material>(Shader::find("Legacy Shaders/Diffuse"));
  for (int i = 0; i < count; ++i) {
    GameObject* cube = createPrimitive(PrimitiveType::Cube, "Block");
    cube->transform().setPosition(
        {static_cast<float>(i % kGridSide) * kSpacing, 0, static_cast<float>(i / kGridSide) * kSpacing});
    cube->getComponent<MeshRenderer>()->setSharedMaterial(material);
  }
  const float middle = kGridSide * kSpacing * 0.5f;
  GameObject* camera = GameObject::create("Camera");
  camera->setTag(Camera::kMainCameraTag);
  camera->transform().setPositionAndRotation({middle, 140, -20},
                                             Quat::lookRotation(Vec3{middle, 0, middle} - Vec3{middle, 140, -20}));
  camera->addComponent<Camera>();
  GameObject::create("Sun")->addComponent<Light>()->transform().setEulerAngles({50, 30, 0});
}

void frameWithIdenticalCubes(benchmark::State& state) {
  if (!std::getenv("DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
  World world;
  std::string error;
  auto system = RenderSystem::createWindowed({"render bench", 1280, 720, false}, error);
  if (!system) {
    state.SkipWithError(error.c_str());
    return;
  }
  RenderSystem& render = *system;
  world.addSystem(std::move(system));
  const int count = static_cast<int>(state.range(0));
  buildCubeGrid(count);
  world.runFrame(1.0f / 60);  // uploads the mesh
  for (auto _ : state) {
    world.runFrame(1.0f / 60);
    render.finishGpuWork();
  }
  state.counters["draw_calls"] = render.lastFrameStats().drawCalls;
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(frameWithIdenticalCubes)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
