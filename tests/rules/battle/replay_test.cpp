/*
 * Fights a battle in the simulator, then feeds its record back through ReplayFight and compares
 * the resulting actions. A record carries a seed, frames and taps, and the tests alter one of them
 * at a time to show that the outcome depends on it. The fixture installs a fresh Lua host for each
 * test and builds the same two fighters, which both the fight and its replays start from.
 */
#include <gtest/gtest.h>

#include "RecordingLuaHost.h"
#include "model/Json.h"
#include "rules/battle/FightRecord.h"
#include "rules/battle/Fighters.h"
#include "tools/sim/SimCharacter.h"
#include "tools/sim/SimFight.h"

namespace gloomward {
namespace {

// A level-5 mage against the shipped Road Bandit at "Medium", fought by the simulator's player.
class Replays : public ::testing::Test {
 protected:
  // The host needs the skills in both lists: findSkill reads `skills`, while skillAble passes only
  // ids found in `usable`.
  void SetUp() override {
    for (const Skill& skill : content.skills) {
      host.skills.push_back(skill);
      host.usable.insert(skill.id);
    }
    player = sim::MakeCharacter(content, "human", 5, sim::BuildNamed("mage"));
    const auto find = [&](const std::string& id) { return content.FindSkill(id); };
    for (const auto& monster : content.monsters)
      if (monster.name == "Road Bandit") enemy = CreateMonsterVO(PowerUpMonster(monster, 2), find);
  }
  // The host is owned by LuaHost, so the `host` reference must not be used after this.
  void TearDown() override { LuaHost::install(nullptr); }

  std::vector<BattleAction> Replay(const FightRecord& record) {
    BattleView view;
    return ReplayFight(player, enemy, record, view);
  }

  const sim::SimContent content = sim::SimContent::Load(GLOOMWARD_CONTENT_DIR);
  RecordingLuaHost& host = RecordingLuaHost::Install();
  FighterVO player;
  FighterVO enemy;
};

TEST_F(Replays, aRecordedFightReplaysToTheSameActionsAndAChangedTapChangesThem) {
  const sim::FightResult fought = sim::Fight(player, enemy, 42);
  ASSERT_TRUE(fought.error.empty()) << fought.error;
  // The second tap is moved below, so there must be one.
  ASSERT_GE(fought.record.taps.size(), 2u);

  const auto first = Replay(fought.record);
  EXPECT_EQ(Replay(fought.record), first);
  EXPECT_EQ(*first.back().type, ActionType::DEAD);

  FightRecord changed = fought.record;
  // Only the moment of the tap changes; the seed and the frames stay as recorded.
  changed.taps[1].frame += 3;
  EXPECT_NE(Replay(changed), first);

  FightRecord reseeded = fought.record;
  reseeded.seed += 1;
  EXPECT_NE(Replay(reseeded), first);
}

// A skill tap that kills comes before any further frame: its index is one past the last frame.
TEST_F(Replays, aTapAfterTheLastFrameIsStillFought) {
  sim::FightResult fought = sim::Fight(player, enemy, 42);
  ASSERT_TRUE(fought.error.empty()) << fought.error;
  ASSERT_FALSE(fought.record.taps.empty());
  FightRecord trailing = fought.record;
  // Cuts the frames so that the last tap's index equals their count: a tap at frame 40 leaves
  // frames 0 to 39. If replaying stopped with the frames, dropping that tap would make no
  // difference.
  trailing.frames.resize(trailing.taps.back().frame);
  FightRecord untapped = trailing;
  untapped.taps.pop_back();
  EXPECT_NE(Replay(trailing), Replay(untapped));
}

TEST_F(Replays, aRecordSentAsJsonReplaysAsTheRecordItself) {
  sim::FightResult fought = sim::Fight(player, enemy, 7);
  ASSERT_TRUE(fought.error.empty()) << fought.error;
  // The new seed no longer matches the fight the taps came from, so the two replays are compared
  // with each other and not with the original fight.
  fought.record.seed = (uint64_t{1} << 63) + 5;  // above the signed range
  const FightRecord received = Json::parse(Json(fought.record).dump()).get<FightRecord>();
  EXPECT_EQ(received.seed, fought.record.seed);
  EXPECT_EQ(Replay(received), Replay(fought.record));
}

TEST_F(Replays, aFightIsTheSameWithoutKeptChunks) {
  // Both fights share the seed, so a difference could come only from the last argument.
  const sim::FightResult kept = sim::Fight(player, enemy, 5);
  const sim::FightResult compiled = sim::Fight(player, enemy, 5, false);
  EXPECT_EQ(kept.seconds, compiled.seconds);
  EXPECT_EQ(kept.record.taps.size(), compiled.record.taps.size());
  EXPECT_EQ(kept.lifeLeft, compiled.lifeLeft);
}

}  // namespace
}  // namespace gloomward
