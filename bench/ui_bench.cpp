// Costs of the UI per frame with 500 widgets (250 buttons, each with a text label, in ten
// panels, and a slider above them): building the draw list, routing a tap, following a drag,
// and one hit test.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/input/input_system.h"
#include "engine/scene/world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/widget_factory.h"

namespace {

using namespace gw;

constexpr int kPanels = 10, kButtonsPerPanel = 25;  // 250 buttons + 250 labels

struct UiScene {
  World world;
  RawInputState* raw;
  UiSystem* ui;

  UiScene() {
    auto input = std::make_unique<InputSystem>();
    raw = &input->raw();
    world.addSystem(std::move(input));
    ui = &UiSystem::install(world);
    Canvas& canvas = createCanvas();
    for (int p = 0; p < kPanels; ++p) {
      GameObject& panel =
          createWidget("panel", &canvas.transform(), {{0, 0}, {0, 0}, {0, 0}, {p * 190.0f, 0}, {180, 1080}});
      panel.addComponent<Image>()->setColor({0.2f, 0.2f, 0.2f, 0.8f});
      for (int b = 0; b < kButtonsPerPanel; ++b) {
        GameObject& button =
            createWidget("button", &panel.transform(), {{0, 1}, {1, 1}, {0.5f, 1}, {0, -b * 43.0f}, {-10, 40}});
        button.addComponent<Image>();
        button.addComponent<Button>()->onClick().addListener([] {});
        Text& label = *createWidget("label", &button.transform(), RectLayout::stretch()).addComponent<Text>();
        label.setText("Кнопка " + std::to_string(p * kButtonsPerPanel + b));
        label.setStyle({.fontSize = 22, .alignment = TextAnchor::MiddleCenter});
      }
    }
    GameObject& slider = createWidget("slider", &canvas.transform(), {.sizeDelta = {600, 40}});
    slider.addComponent<Image>();
    slider.addComponent<Slider>()->setMaxValue(100);
    world.runFrame(0.02f);
    ui->buildDrawList();  // glyphs rasterised once, as after the first frame of a game
  }
};

void buildDrawList500Widgets(benchmark::State& state) {
  UiScene scene;
  for (auto _ : state) benchmark::DoNotOptimize(scene.ui->buildDrawList().vertices.data());
  state.counters["vertices"] = static_cast<double>(scene.ui->drawList().vertices.size());
  state.counters["commands"] = static_cast<double>(scene.ui->drawList().commands.size());
}
BENCHMARK(buildDrawList500Widgets)->Unit(benchmark::kMicrosecond);

// One frame in which the mouse taps the last button: press, release, click.
void tapFrame500Widgets(benchmark::State& state) {
  UiScene scene;
  scene.raw->moveMouseTo({1800, 1080 - 24 * 43.0f - 20});
  for (auto _ : state) {
    scene.raw->pressMouseButton(MouseButton::Left);
    scene.raw->releaseMouseButton(MouseButton::Left);
    scene.world.runFrame(0.02f);
  }
}
BENCHMARK(tapFrame500Widgets)->Unit(benchmark::kMicrosecond);

// One frame of a finger held down on the slider and moving along it.
void dragFrame500Widgets(benchmark::State& state) {
  UiScene scene;
  scene.raw->beginTouch(0, {900, 540});
  float x = 900;
  for (auto _ : state) {
    x = x > 1000 ? 900 : x + 1;
    scene.raw->moveTouch(0, {x, 540});
    scene.world.runFrame(0.02f);
  }
}
BENCHMARK(dragFrame500Widgets)->Unit(benchmark::kMicrosecond);

// A point over no widget: the hit test visits every one.
void raycastMiss500Widgets(benchmark::State& state) {
  UiScene scene;
  for (auto _ : state) benchmark::DoNotOptimize(scene.ui->raycast({1910, 5}));
}
BENCHMARK(raycastMiss500Widgets)->Unit(benchmark::kMicrosecond);

// The frame loop alone, to read the UI's share of the figures above.
void idleFrame500Widgets(benchmark::State& state) {
  UiScene scene;
  for (auto _ : state) scene.world.runFrame(0.02f);
}
BENCHMARK(idleFrame500Widgets)->Unit(benchmark::kMicrosecond);

}  // namespace
