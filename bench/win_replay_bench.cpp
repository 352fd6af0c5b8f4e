// The server's check of a won monster fight on one core: the player's fighter built from the
// stored character (attributes, passives, relics through the interpreter), the record's bounds,
// and the replay of a 40-second fight recorded at 60 frames a second, as a client sends it. The
// client's own cost for that fight is the same Battle over the same frames while 40 s of play go
// by; fight_bench gives the fight alone at 0.1 s frames.
#include <benchmark/benchmark.h>
#include <cmath>
#include <memory>

#include "rules/battle/Fighters.h"
#include "server/battle/CharacterFighter.h"
#include "server/battle/FightReplay.h"
#include "server/battle/ServerLuaHost.h"
#include "server/catalogue/CatalogueLoader.h"
#include "server/game/NewCharacter.h"
#include "tools/sim/SimFight.h"

namespace {

using namespace gloomward;
using namespace gloomward::server;

constexpr int FRAMES_PER_STEP = 6;  // 60 frames a second against the fight's 0.1 s step
constexpr float FRAME = 1.0f / 60;

// The simulator's record at 0.1 s frames, as a client at 60 frames a second would have sent it:
// each step's frames with the taps before the first of them. 1/60 s frames add up to a step a
// little late in floats, so the replay is of the same length, not the very same fight.
FightRecord atSixtyFrames(const FightRecord& steps) {
  FightRecord record = steps;
  record.frames.assign(steps.frames.size() * FRAMES_PER_STEP, FRAME);
  for (FightTap& tap : record.taps) tap.frame *= FRAMES_PER_STEP;
  return record;
}

struct WinWorld {
  Catalogue catalogue = loadCatalogue(GLOOMWARD_DEFAULT_CONTENT_DIR);
  StoredCharacter character = makeNewCharacter(catalogue, {"Bench Hero", "human", "f"}, "bench");
  FighterVO enemy;
  FightRecord record;
  float fightSeconds = 0;

  WinWorld() {
    LuaHost::install(std::make_unique<ServerLuaHost>(GLOOMWARD_DEFAULT_SCRIPTS_DIR, catalogue));
    ServerLuaHost::Wearer wearer(character.inventory);
    const FighterVO player = characterFighter(character, catalogue);
    const auto find = [&](const std::string& id) -> const Skill* {
      const auto skill = std::ranges::find(catalogue.skills, id, &Skill::id);
      return skill == catalogue.skills.end() ? nullptr : &*skill;
    };
    // The won fight whose length is nearest 40 s, of the catalogue's monsters at the three lowest difficulties.
    for (const auto& monster : catalogue.monsters) {
      for (int32_t difficulty = 1; difficulty <= 3; ++difficulty) {
        const FighterVO candidate = CreateMonsterVO(PowerUpMonster(monster.record, difficulty), find);
        for (uint64_t seed = 1; seed <= 8; ++seed) {
          const sim::FightResult fight = sim::Fight(player, candidate, seed);
          if (!fight.won || std::abs(fight.seconds - 40) >= std::abs(fightSeconds - 40)) continue;
          enemy = candidate;
          record = atSixtyFrames(fight.record);
          record.difficulty = difficulty;
          fightSeconds = fight.seconds;
        }
      }
    }
  }
};

void BM_ServerChecksAWonFight(benchmark::State& state) {
  static WinWorld world;
  if (world.record.frames.empty()) state.SkipWithError("no won fight to replay");
  ServerLuaHost::Wearer wearer(world.character.inventory);
  bool won = false;
  for (auto _ : state) {
    const FighterVO player = characterFighter(world.character, world.catalogue);
    checkFightRecord(world.record, player);
    won = replayEndsInEnemyDeath(player, world.enemy, world.record);
  }
  state.counters["replay_won"] = won;
  state.counters["fight_s"] = world.fightSeconds;
  state.counters["frames"] = static_cast<double>(world.record.frames.size());
  state.counters["taps"] = static_cast<double>(world.record.taps.size());
}

// The most a record may ask of the server: the longest accepted (ten minutes at 60 frames a
// second), the character and a monster both given life to outlast it, so every step runs.
void BM_ServerReplaysTheLongestRecordAccepted(benchmark::State& state) {
  static WinWorld world;
  ServerLuaHost::Wearer wearer(world.character.inventory);
  FighterVO player = characterFighter(world.character, world.catalogue);
  player.hp = player.hpMax = 10'000'000;
  MonsterBattle sturdy = world.catalogue.monsters.front().record;
  sturdy.attr.hp = 1'000'000;
  sturdy.attr.atk = 0;
  sturdy.skills.clear();
  const FighterVO enemy = CreateMonsterVO(sturdy, [](const std::string&) { return nullptr; });
  FightRecord record;
  record.frames.assign(MAX_FIGHT_FRAMES - 1,
                       FRAME);  // 1/60 in floats is a little over: one frame less stays within 600 s
  checkFightRecord(record, player);
  struct Watch : BattleView {
    void ShowEnd(const std::string&) override { ended = true; }
    void Log(const std::string&, bool error) override {
      if (error) failed = true;
    }
    bool ended = false;
    bool failed = false;
  } watch;
  size_t actions = 0;
  for (auto _ : state) actions = ReplayFight(player, enemy, record, watch).size();
  if (watch.failed) state.SkipWithError("a script error stopped the fight");
  if (watch.ended) state.SkipWithError("the fight ended before its last frame");
  state.counters["frames"] = static_cast<double>(record.frames.size());
  state.counters["actions"] = static_cast<double>(actions);
}

BENCHMARK(BM_ServerChecksAWonFight)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ServerReplaysTheLongestRecordAccepted)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
