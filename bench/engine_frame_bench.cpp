// One engine frame with 1,000 active objects of which 300 are visible widgets: update,
// layout and the draw-list build, headless (no GPU present).
#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Widgets.h"

namespace {

using namespace engine;

// A component with per-frame work, like the game's counters and timers.
struct Ticker : Component {
  float elapsed = 0;
  void update() override { elapsed += Clock::current().deltaTime(); }
};

// Builds 50 panels of 19 cells, 1,000 objects under the canvas. The first 300 cells become
// widgets, which fills rows 0 to 14 (285 cells) and 15 cells of row 15. The other 650 cells and
// the 50 panels carry a Ticker, so 700 objects do update work.
void buildScene(Scene& scene) {
  GameObject& canvas = createCanvas(scene);
  int widgets = 0;
  for (int row = 0; row < 50; ++row) {
    GameObject& panel = canvas.addChild("row" + std::to_string(row));
    panel.rect() = RectTransform::band(static_cast<float>(row) * 38, 36);
    panel.addComponent<Ticker>();
    for (int col = 0; col < 19; ++col) {
      GameObject& cell = panel.addChild("cell" + std::to_string(col));
      cell.rect() = RectTransform{{col / 19.0f, 0}, {(col + 1) / 19.0f, 1}, {2, 2}, {-2, -2}};
      if (widgets < 300) {
        // The three widget kinds take turns, which gives 100 of each.
        switch (widgets % 3) {
          case 0:
            cell.addComponent<Label>("Gold 1234", 24);
            break;
          case 1:
            cell.addComponent<Image>(Color{120, 40, 30, 255}, 6);
            break;
          case 2:
            cell.addComponent<Button>();
            break;
        }
        ++widgets;
      } else {
        cell.addComponent<Ticker>();
      }
    }
  }
}

void BM_EngineFrame(benchmark::State& state) {
  Log::setEcho(false);
  Engine engine;
  Renderer renderer;
  engine.scenes().registerScene("Bench", buildScene);
  engine.scenes().load("Bench", LoadMode::Single);
  // Runs once before the timed loop, so that building the scene is not counted in the frame time.
  engine.frame(1.0 / 60);
  for (auto _ : state) {
    engine.frame(1.0 / 60);
    renderer.build(engine, 1.0f / 60);
    // Uses the result, so that the compiler can't drop the work that leads to it.
    benchmark::DoNotOptimize(renderer.vertexCount());
  }
  state.counters["vertices"] = renderer.vertexCount();
}

}  // namespace

BENCHMARK(BM_EngineFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
