// Whole fights per second on one core: a level-10 warrior against the Road Bandit at "Medium",
// through Battle and the eight core scripts in fixed 0.1 s frames, the player tapping its
// skills. Once with every chunk compiled from its text each time it runs, once with the
// compiled chunks kept per text.
#include <benchmark/benchmark.h>
#include <memory>

#include "rules/battle/Fighters.h"
#include "tools/sim/SimCharacter.h"
#include "tools/sim/SimFight.h"
#include "tools/sim/SimHost.h"

namespace {

using namespace gloomward;

struct Fighters {
  sim::SimContent content = sim::SimContent::Load(GLOOMWARD_CONTENT_DIR);
  FighterVO player;
  FighterVO enemy;

  Fighters() {
    LuaHost::install(std::make_unique<sim::SimHost>(content, GLOOMWARD_RESOURCES_DIR));
    player = sim::MakeCharacter(content, "human", 10, sim::BuildNamed("warrior"));
    const auto find = [&](const std::string& id) { return content.FindSkill(id); };
    for (const auto& monster : content.monsters)
      if (monster.name == "Road Bandit") enemy = CreateMonsterVO(PowerUpMonster(monster, 2), find);
  }
};

Fighters& fighters() {
  static Fighters made;
  return made;
}

void fights(benchmark::State& state, bool keepCompiled) {
  Fighters& f = fighters();
  uint64_t seed = 0;
  double fightSeconds = 0;
  for (auto _ : state) {
    const sim::FightResult result = sim::Fight(f.player, f.enemy, ++seed, keepCompiled);
    if (!result.error.empty()) state.SkipWithError(result.error.c_str());
    fightSeconds += result.seconds;
  }
  state.SetItemsProcessed(state.iterations());
  state.counters["fight_s"] = benchmark::Counter(fightSeconds / static_cast<double>(state.iterations()));
}

void BM_FightCompiledFromTextEveryStep(benchmark::State& state) { fights(state, false); }
void BM_FightWithCompiledChunksKept(benchmark::State& state) { fights(state, true); }

BENCHMARK(BM_FightCompiledFromTextEveryStep)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FightWithCompiledChunksKept)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
