// The map's per-frame passes over every marker of the registry: visibility against the view
// box and the turn towards the camera, at a normal count (60) and a crowded one (10,000).
#include <benchmark/benchmark.h>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/ui/Widgets.h"
#include "map/MapService.h"
#include "map/RespawOrchestrator.h"
#include "platform/map/MapView.h"
#include "repository/MonsterRepository.h"

namespace {

using gloomward::RespawOrchestrator;

// Four quadrants around the player holding `markers` monsters between them, all shown once.
struct MapWithMarkers {
  // Declared before the orchestrator and so destroyed after it. The view that the orchestrator is
  // made with belongs to a scene of this engine.
  engine::Engine engine{engine::EngineConfig{engine::Resources::defaultRoot(), {1080, 1920}}};
  platform::MapView* view = nullptr;
  std::unique_ptr<RespawOrchestrator> orchestrator;

  explicit MapWithMarkers(int markers) {
    engine::Log::setEcho(false);
    gloomward::MapService::RegisterTemplates(engine.templates());
    gloomward::MonsterBattle rat;
    rat.id = 1;
    rat.img = "rat";
    rat.power = 10;
    gloomward::MonsterRepository::StoreMonsters({rat});
    // The builder keeps `this`, so the object must stay where it was made.
    engine.scenes().registerScene("Home", [this](engine::Scene& scene) {
      engine::GameObject& canvas = engine::createCanvas(scene);
      view = &canvas.addChild("map").addComponent<platform::MapView>();
      view->projection().setOrigin(10.0, 20.0);
      view->markersRoot = &scene.createRoot("monsters");
    });
    engine.scenes().load("Home", engine::LoadMode::Single);
    // Builds the scene and so sets `view`, which the next line dereferences.
    engine.frame(1.0 / 60);
    orchestrator = std::make_unique<RespawOrchestrator>(*view);
    const char* ids[] = {"10x20", "10x19.99", "9.99x20", "9.99x19.99"};
    for (int q = 0; q < 4; ++q) {
      gloomward::Quadrant quadrant;
      quadrant.id = ids[q];
      // Deals the markers out in turn: 60 give 15 to a quadrant, 10,000 give 2,500.
      for (int i = q; i < markers; i += 4) {
        gloomward::Monster m;
        m.id = "m" + std::to_string(i);
        // Refers to the rat stored above under id 1.
        m.monster = 1;
        m.lifetime = 3'600'000;
        m.line = i % 12;
        m.column = (i / 12) % 12;
        m.offset = std::to_string(i % 19) + "|" + std::to_string(i % 17);
        quadrant.respaw.push_back(m);
      }
      RespawOrchestrator::AddNewQuadrant(ids[q], quadrant);
    }
    engine.frame(1.0 / 60);
  }
  // The quadrants are held statically and would otherwise carry over into the next run. They go
  // while the engine still exists, as members are destroyed after this body.
  ~MapWithMarkers() {
    RespawOrchestrator::DestroyAllQuadrants();
    engine::Log::setEcho(true);
  }
};

void visibilityPass(benchmark::State& state) {
  MapWithMarkers map(static_cast<int>(state.range(0)));
  double lat = 10.001;
  for (auto _ : state) {
    lat += 1e-7;  // the player moves a little every frame
    // Comes first, because the visibility pass tests the markers against these corners.
    map.orchestrator->viewCorners.UpdateViewCorners(lat, 20.001);
    map.orchestrator->UpdateVisibilityMonsters();
  }
  // Counts markers, not passes, so the rates at 60 and at 10,000 can be compared.
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(visibilityPass)->Arg(60)->Arg(10'000)->Unit(benchmark::kMicrosecond);

void rotationPass(benchmark::State& state) {
  // The pass below is static and doesn't name `map`, but works on the markers that it registered.
  MapWithMarkers map(static_cast<int>(state.range(0)));
  float yaw = 0;
  for (auto _ : state) {
    yaw += 0.5f;
    RespawOrchestrator::RotateMonstersAndMerchants(yaw);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(rotationPass)->Arg(60)->Arg(10'000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
