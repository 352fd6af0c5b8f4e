// What the windowed game costs a machine on the home screen, measured in real time in a
// window (under xvfb-run where there is no display): the share of one core the process
// uses (process CPU time over real time, all its threads) for ten seconds on the unchanged
// home screen, and for ten seconds while a bar on it moves. The unchanged screen should
// stay under 10 % of a core.
//
// The player is logged in against a local gloomward-server through the real start-up road
// (remembered credentials, the splash, the loaders), as a second launch would be.
#include <benchmark/benchmark.h>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <time.h>

#include "GameServer.h"
#include "boot/GloomwardAuth.h"
#include "engine/app/FrameLoop.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/ui/Widgets.h"
#include "platform/CredentialStore.h"
#include "platform/PreferenceStore.h"
#include "scenes/GameScenes.h"

namespace {

using namespace gloomward;

constexpr double SETTLE_SECONDS = 1;
constexpr double MEASURED_SECONDS = 10;

double processCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

double steadySeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Moves a bar as a filling progress bar does.
struct BarAnimation : engine::Component {
  engine::FillBar* bar = nullptr;
  void update() override { bar->value = static_cast<float>(std::fmod(engine::Clock::current().time() / 2, 1.0)); }
};

const testsupport::GameServer& server() {
  static std::unique_ptr<testsupport::GameServer> s = [] {
    auto made = std::make_unique<testsupport::GameServer>();
    made->addAccount("idle@example.com", "idle-password", testsupport::NewCharacter{"Idle", "dwarf", "m"});
    made->pointClientHere();
    return made;
  }();
  return *s;
}

// Watches the run from a frame task: once the home screen shows and has settled, measures
// for MEASURED_SECONDS, then ends the run. It asks for no frames of its own.
struct Measure {
  bool animate = false;
  double readyAt = -1;
  double startedAt = -1;
  double cpuAtStart = 0;
  double realSeconds = 0;
  double cpuSeconds = 0;

  void watch(engine::Engine& engine) {
    double now = steadySeconds();
    if (readyAt < 0) {
      engine::Scene* top = engine.scenes().topScene();
      engine::GameObject* cover = top ? top->find("Canvas/panelLoadingScreen") : nullptr;
      if (!top || top->name() != "Home" || !cover || cover->activeSelf()) return;
      readyAt = now;
      if (animate)
        if (auto* bar = top->findRoot("Canvas")->getComponentInChildren<engine::FillBar>())
          bar->gameObject().addComponent<BarAnimation>().bar = bar;
      return;
    }
    if (startedAt < 0) {
      if (now - readyAt < SETTLE_SECONDS) return;
      startedAt = now;
      cpuAtStart = processCpuSeconds();
      return;
    }
    if (now - startedAt < MEASURED_SECONDS) return;
    realSeconds = now - startedAt;
    cpuSeconds = processCpuSeconds() - cpuAtStart;
    engine.quit();
  }
};

void runHome(benchmark::State& state, bool animate) {
  server();
  platform::PreferenceStore::setCurrent(std::make_unique<platform::PreferenceStore>(
      std::filesystem::temp_directory_path() / ("gloomward-idle-bench-" + std::to_string(::getpid()) + ".json")));
  platform::CredentialStore::setCurrent(platform::CredentialStore::forSetting("memory"));
  platform::PreferenceStore::current().setString(GloomwardAuth::EMAIL, "idle@example.com");
  platform::CredentialStore::current().set(GloomwardAuth::PASSWORD, "idle-password");
  for (auto _ : state) {
    engine::Engine engine;
    registerGame(engine);
    Measure measure;
    measure.animate = animate;
    engine.addFrameTask([&] { measure.watch(engine); });
    engine::LaunchOptions options;
    engine::FrameLoop loop(engine, options);
    loop.run("Splash");
    if (measure.realSeconds <= 0) {
      state.SkipWithError("the home screen did not show");
      return;
    }
    state.SetIterationTime(measure.realSeconds);
    state.counters["cpu_percent_of_a_core"] = 100 * measure.cpuSeconds / measure.realSeconds;
    state.counters["frames_run"] = static_cast<double>(loop.framesRun());
    state.counters["frames_shown"] = static_cast<double>(loop.framesShown());
  }
}

void BM_HomeUnchanged(benchmark::State& state) { runHome(state, false); }
void BM_HomeWithAMovingBar(benchmark::State& state) { runHome(state, true); }

}  // namespace

int main(int argc, char** argv) {
  setenv("GLOOMWARD_LOCATION_PERMISSION", "granted", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  engine::Log::setEcho(false);
  benchmark::Initialize(&argc, argv);
  benchmark::RegisterBenchmark("HomeUnchanged", BM_HomeUnchanged)
      ->Iterations(1)
      ->UseManualTime()
      ->Unit(benchmark::kSecond);
  benchmark::RegisterBenchmark("HomeWithAMovingBar", BM_HomeWithAMovingBar)
      ->Iterations(1)
      ->UseManualTime()
      ->Unit(benchmark::kSecond);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
}
