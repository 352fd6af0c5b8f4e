// Wins reported to the real server: replayed, granted once, refused plainly.
#include <atomic>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "model/FightOpening.h"
#include "model/Inventory.h"
#include "model/PlayerChar.h"
#include "model/Quadrant.h"
#include "model/Reward.h"
#include "rules/battle/FightRecord.h"
#include "tests/server/support/CharacterRows.h"
#include "tests/server/support/GameServerFixture.h"
#include "tests/server/support/ServerFights.h"

namespace gloomward::test {
namespace {

// A fight paid for and won, as the client would report it.
struct WonFight {
  // Its id is the hash in the win's path, and its monster field is the number of the kind.
  Monster monster;
  FightRecord record;
};

// Holds the steps of a fight as the client takes them: read the character, get a quadrant's
// monsters, pay energy for one and receive a seed, fight with that seed, then report the record.
// The order matters, since the server gives the seed only in answer to the payment and accepts a
// win only for a fight that was paid for.
class BattleWinTest : public GameServerFixture {
 protected:
  void SetUp() override {
    token_ = login(hero_);
    // Written straight into the stored character, so there is energy for the several fights
    // wonFight may have to pay for before one is won.
    CharacterRows(data_->path()).setField("Aria", "ene", 100);
  }

  template <typename Record>
  Record read(const std::string& path) {
    const auto answer = client().get(path, token_);
    EXPECT_TRUE(answer && answer->status == 200) << path;
    return Json::parse(answer->body).get<Record>();
  }

  // A quadrant of its own for each call: every test meets monsters no other test killed.
  std::vector<Monster> servedMonsters() {
    static int next = 1;
    return read<Quadrant>("/quadrant/10." + std::to_string(next++) + "x20.3").respaw;
  }

  // The payment names hash, kind and difficulty together, and the seed in the answer is the one
  // the fight must be played with. A win reported with another seed or difficulty is refused.
  uint64_t payFor(const Monster& monster, int32_t difficulty) {
    const auto answer = client().post("/chars/consumeEnergy",
                                      Json(FightOpening{monster.id, monster.monster, difficulty}).dump(), token_);
    EXPECT_TRUE(answer && answer->status == 200);
    return Json::parse(answer->body).get<FightSeed>().seed;
  }

  // Pays for fights with the served monsters in turn until one is won at difficulty 1.
  WonFight wonFight() {
    // Character and inventory are read once and used for each attempt. Fights that are lost stay
    // paid for and are never reported, so at most one paid fight per call is handed to the test.
    const auto record = read<PlayerChar>("/chars");
    const auto inventory = read<Inventory>("/inventory");
    for (const Monster& monster : servedMonsters()) {
      const auto fight = fightAsTheServerBuildsIt(record, inventory, monster.monster, 1, payFor(monster, 1));
      if (fight.won) return {monster, fight.record};
    }
    // ADD_FAILURE marks the test as failed but does not end it; the caller goes on with an empty
    // WonFight.
    ADD_FAILURE() << "no monster of the quadrant was won";
    return {};
  }

  // Kind and difficulty are text, so a test can send what no number could express, such as "1x".
  httplib::Result win(const std::string& hash, const std::string& id, const std::string& difficulty,
                      const FightRecord& record) {
    return client().post("/battle/win/" + hash + "/" + id + "/" + difficulty, Json(record).dump(), token_);
  }
  httplib::Result win(const WonFight& won) {
    return win(won.monster.id, std::to_string(won.monster.monster), "1", won.record);
  }

  std::string token_;
};

TEST_F(BattleWinTest, aWinIsGrantedOnceAndItsLootIsTheCharactersAfter) {
  const WonFight won = wonFight();
  // Read after the fight was paid for and won, so the win is the only thing that changes the
  // character between this and the later read.
  const auto before = read<PlayerChar>("/chars");
  const auto first = win(won);
  ASSERT_TRUE(first);
  ASSERT_EQ(first->status, 200) << first->body;
  const auto loot = Json::parse(first->body).get<Loot>();
  EXPECT_GT(loot.exp, 0);

  const auto after = read<PlayerChar>("/chars");
  EXPECT_EQ(after.exp, before.exp + loot.exp);
  EXPECT_EQ(after.gold, before.gold + loot.gold);
  EXPECT_EQ(after.k, before.k + loot.keys);
  EXPECT_EQ(after.gems, before.gems + loot.gems);
  const auto inventory = read<Inventory>("/inventory");
  // Looks for the same item in the same slot the answer named; the item's count is not compared.
  for (const Slot& slot : loot.loot) {
    EXPECT_TRUE(std::ranges::any_of(inventory.slots, [&](const Slot& held) {
      return held.i == slot.i && held.item.id == slot.item.id;
    })) << slot.i;
  }

  // The same report a second time gets 409, apart from the 400 of a report that is no win, and the
  // experience stays as it was.
  const auto again = win(won);
  ASSERT_TRUE(again);
  EXPECT_EQ(again->status, 409) << again->body;
  EXPECT_EQ(read<PlayerChar>("/chars").exp, after.exp);
}

// Each report misses one thing the server asks for; none grants anything, and the true
// report is granted after them all.
TEST_F(BattleWinTest, aReportThatIsNoWinGivesNothing) {
  const WonFight won = wonFight();
  const std::string id = std::to_string(won.monster.monster);
  // The cases below change taps[0] in relation to taps[1], which needs two taps to exist.
  ASSERT_GE(won.record.taps.size(), 2u) << "a fight with two taps at least";
  // Works on a copy, so each case differs from the true report only by its own change and
  // won.record stays intact for the last step.
  const auto altered = [&](auto change) {
    FightRecord record = won.record;
    change(record);
    return record;
  };
  struct Case {
    const char* what;
    std::string hash;
    std::string id;
    std::string difficulty;
    FightRecord record;
  };
  const std::string hash = won.monster.id;
  // The two difficulty cases differ in kind: one changes only the record, so path and record
  // disagree, while the other changes both, so they agree and only the payment is missing. A tap
  // at frames.size() is the first index past the end. The other kind is the number modulo 20 plus
  // 1, which never gives the same number back: 5 becomes 6 and 20 becomes 1.
  const std::vector<Case> cases = {
      {"the fight stopped at a third", hash, id, "1", altered([](FightRecord& r) {
         // Taps beyond the new end go as well, or the report would be refused for those instead of
         // for the unfinished fight. With 300 frames, 100 remain and taps at frame 100 or later
         // are dropped.
         r.frames.resize(r.frames.size() / 3);
         std::erase_if(r.taps, [&](const FightTap& tap) { return tap.frame >= r.frames.size(); });
       })},
      {"every frame half as long", hash, id, "1", altered([](FightRecord& r) { std::ranges::fill(r.frames, 0.05f); })},
      {"a frame of two seconds", hash, id, "1", altered([](FightRecord& r) { r.frames[0] = 2; })},
      {"a frame of negative time", hash, id, "1", altered([](FightRecord& r) { r.frames[0] = -0.1f; })},
      {"no frames", hash, id, "1", altered([](FightRecord& r) { r.frames.clear(); })},
      {"a tap after the last frame", hash, id, "1",
       altered([](FightRecord& r) { r.taps.back().frame = r.frames.size(); })},
      {"taps out of order", hash, id, "1", altered([](FightRecord& r) { r.taps[0].frame = r.taps[1].frame + 1; })},
      {"a tap of a skill outside the build", hash, id, "1",
       altered([](FightRecord& r) { r.taps[0].skillId = "mag-meteor"; })},
      {"one skill tapped twice in a frame", hash, id, "1",
       altered([](FightRecord& r) { r.taps.insert(r.taps.begin(), r.taps[0]); })},
      {"another seed", hash, id, "1", altered([](FightRecord& r) { ++r.seed; })},
      {"the record at another difficulty", hash, id, "1", altered([](FightRecord& r) { r.difficulty = 2; })},
      {"a difficulty not paid for", hash, id, "2", altered([](FightRecord& r) { r.difficulty = 2; })},
      {"another kind of monster", hash, std::to_string(won.monster.monster % 20 + 1), "1", won.record},
      {"a hash never served", "m0123456789abcdef0123456789abcdef", id, "1", won.record},
      {"a dungeon's hash", "dungeon1|2", id, "1", won.record},
      {"difficulty 6", hash, id, "6", won.record},
      {"a difficulty that is no number", hash, id, "1x", won.record},
  };
  const auto before = read<PlayerChar>("/chars");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const auto answer = win(c.hash, c.id, c.difficulty, c.record);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->status, 400) << answer->body;
    EXPECT_FALSE(answer->body.empty());
  }
  const auto after = read<PlayerChar>("/chars");
  EXPECT_EQ(after.exp, before.exp);
  EXPECT_EQ(after.gold, before.gold);

  // Shows that none of the refusals used up the paid fight.
  const auto granted = win(won);
  ASSERT_TRUE(granted);
  EXPECT_EQ(granted->status, 200) << granted->body;
}

TEST_F(BattleWinTest, aServedMonsterNoEnergyPointWasSpentOnIsNoWin) {
  const WonFight won = wonFight();
  // This call asks for a further quadrant, so its monsters were served to the player but never
  // paid for. The record sent is a genuine win, only against another monster.
  for (const Monster& other : servedMonsters()) {
    const auto answer = win(other.id, std::to_string(other.monster), "1", won.record);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->status, 400) << answer->body;
  }
}

TEST_F(BattleWinTest, twentyCopiesOfOneWinAtOnceGrantItOnce) {
  const WonFight won = wonFight();
  const auto before = read<PlayerChar>("/chars");
  std::atomic<int> granted = 0;
  std::atomic<int32_t> gold = 0;
  // Sized before the threads start, and each thread writes only its own element, so the vector
  // needs no lock.
  std::vector<std::string> answers(20);
  std::vector<std::thread> copies;
  for (size_t copy = 0; copy < answers.size(); ++copy) {
    copies.emplace_back([&, copy] {
      const auto answer = win(won);
      // Without an answer the element stays empty and fails the check of the statuses below.
      if (!answer) return;
      answers[copy] = std::to_string(answer->status) + " " + answer->body;
      if (answer->status == 200) {
        ++granted;
        gold = Json::parse(answer->body).get<Loot>().gold;
      }
    });
  }
  for (auto& copy : copies) copy.join();
  EXPECT_EQ(granted.load(), 1);
  for (const auto& answer : answers) {
    // A copy that loses the race must be refused as already granted; a server error would show up
    // here.
    EXPECT_TRUE(answer.starts_with("200 ") || answer.starts_with("409 ")) << answer;
  }
  // The gold rose by exactly one loot, so no second grant slipped in behind a 409 either.
  EXPECT_EQ(read<PlayerChar>("/chars").gold, before.gold + gold.load());
}

}  // namespace
}  // namespace gloomward::test
