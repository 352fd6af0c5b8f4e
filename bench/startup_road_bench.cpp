// The start-up road's fifteen catalogue requests against a local gloomward-server: all of
// them in flight together, as the road sends them, and each alone. The road should take less
// than 1.5 times its slowest single request. Measured twice: straight over loopback, where
// the client's own work on the answers (one thread) dominates, and over a link that holds
// each chunk 20 ms each way, as a phone's network would, where waiting dominates.
//
// Skills and skill trees are loaded once per run and never again, so here their two loaders
// send the same requests without the cache; the other thirteen are the road's own loaders.
#include <benchmark/benchmark.h>
#include <memory>

#include "DelayedLink.h"
#include "GameServer.h"
#include "boot/GameStartService.h"
#include "boot/Parallel.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "model/Skill.h"
#include "net/Repository.h"
#include "platform/PreferenceStore.h"

namespace {

using namespace gloomward;

struct Runner : engine::Component {};

// One engine, one server and one logged-in player for the whole run.
struct World {
  std::unique_ptr<engine::Engine> engine;
  std::unique_ptr<testsupport::GameServer> server;
  Runner* runner = nullptr;

  World() {
    engine::Log::setEcho(false);
    engine = std::make_unique<engine::Engine>();
    platform::PreferenceStore::setCurrent(std::make_unique<platform::PreferenceStore>(
        std::filesystem::temp_directory_path() / "gloomward-bench-prefs.json"));
    server = std::make_unique<testsupport::GameServer>();
    server->addAccount("bench@example.com", "bench-password", testsupport::NewCharacter{"Bench", "orc", "m"});
    server->login("bench@example.com", "bench-password");
    engine->scenes().registerScene("Splash", [](engine::Scene& s) { s.createRoot("Script").addComponent<Runner>(); });
    engine->scenes().load("Splash", engine::LoadMode::Single);
    engine->frame(1.0 / 60);
    runner = engine->scenes().topScene()->findRoot("Script")->getComponent<Runner>();
  }
};

World& world() {
  static World w;
  return w;
}

std::vector<Parallel::Loader> roadLoaders() {
  auto loaders = GameStartService::StartUpLoaders();
  loaders[4] = [](Parallel::Done done) {
    Repository<Skill>().GetList("/skill", [done](const std::vector<Skill>&) { done(); });
  };
  loaders[14] = [](Parallel::Done done) { Repository<Trees>().Get("/skill/tree", [done](const Trees&) { done(); }); };
  return loaders;
}

void runToCompletion(benchmark::State& state, std::vector<Parallel::Loader> loaders) {
  bool finished = false;
  auto parallel = Parallel::Make(*world().runner);
  parallel->Add(std::move(loaders));
  parallel->Execute([&] { finished = true; });
  if (!testsupport::runFramesUntil([&] { return finished; }, 30)) state.SkipWithError("the loaders did not all report");
}

// Points the client at the server directly (0) or through a delayed link (a delay in ms).
void useLink(benchmark::State& state) {
  static std::unique_ptr<DelayedLink> link;
  int delay = static_cast<int>(state.range(0));
  int serverPort = std::stoi(world().server->url().substr(world().server->url().rfind(':') + 1));
  link.reset();
  if (delay > 0) link = std::make_unique<DelayedLink>(serverPort, std::chrono::milliseconds(delay));
  std::string url = "https://127.0.0.1:" + std::to_string(link ? link->port() : serverPort);
  setenv("GLOOMWARD_SERVER_URL", url.c_str(), 1);
}

void BM_StartUpRoad(benchmark::State& state) {
  useLink(state);
  auto frames = world().engine->clock().frameCount();
  for (auto _ : state) runToCompletion(state, roadLoaders());
  state.counters["frames"] = benchmark::Counter(static_cast<double>(world().engine->clock().frameCount() - frames),
                                                benchmark::Counter::kAvgIterations);
}

void BM_SingleLoader(benchmark::State& state) {
  useLink(state);
  auto loader = roadLoaders()[static_cast<std::size_t>(state.range(1))];
  for (auto _ : state) runToCompletion(state, {loader});
}

}  // namespace

BENCHMARK(BM_StartUpRoad)->ArgName("delayMs")->Arg(0)->Arg(20)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SingleLoader)
    ->ArgNames({"delayMs", "loader"})
    ->ArgsProduct({{0, 20}, benchmark::CreateDenseRange(0, 14, 1)})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_MAIN();
