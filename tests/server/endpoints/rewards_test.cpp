// Chests, level-up rewards and deliveries from the real server: charged, rolled and granted once.
#include <atomic>
#include <gtest/gtest.h>
#include <string>
#include <thread>
#include <vector>

#include "model/Chest.h"
#include "model/Inventory.h"
#include "model/PlayerChar.h"
#include "model/Reward.h"
#include "model/Wrapper.h"
#include "tests/server/support/CharacterRows.h"
#include "tests/server/support/GameServerFixture.h"
#include "tests/server/support/ShippedContent.h"

namespace gloomward::test {
namespace {

// Gives Aria a known state, lets each test change her stored rows directly and judges the outcome
// from the server's own answers. The tests rely on the running server seeing such a write at its
// next request.
class RewardsTest : public GameServerFixture {
 protected:
  // Also called by hand between the cases of one test, so it has to put back what a case may have
  // changed. It leaves k alone, so a test that spends k sets it first.
  void SetUp() override {
    token_ = login(hero_);
    // Level 1, a backpack with only the new character's drink and horn, Rachel at level 1.
    rows().setField("Aria", "exp", 0);
    // Marks the reward for level 1 as already taken. A test that wants one due sets this back to
    // 0.
    rows().setField("Aria", "lvReward", 1);
    rows().setField("Aria", "npcs", Json::array());
    // One filled slot, "0", so the first free ones are "1" and "2", and a chest's two items bring
    // the count from 1 to 3.
    rows().setInventory("Aria", Json(Inventory{{}, {{"0", {"energy", 10, "", {}, 0, 1, false}}}}));
  }

  static CharacterRows rows() { return CharacterRows(data_->path()); }

  PlayerChar character() { return Json::parse(client().get("/chars", token_)->body).get<PlayerChar>(); }
  size_t backpackItems() { return Json::parse(client().get("/inventory", token_)->body).get<Inventory>().slots.size(); }

  // Sends `copies` copies of one GET at once; answers the statuses with their bodies.
  std::vector<std::string> atOnce(const std::string& path, size_t copies) {
    // Sized before the threads start: each thread writes only its own element, so the vector never
    // reallocates under them and needs no lock.
    std::vector<std::string> answers(copies);
    std::vector<std::thread> threads;
    for (size_t copy = 0; copy < copies; ++copy) {
      // The index is captured by value because the loop goes on changing it while the threads
      // start.
      threads.emplace_back([&, copy] {
        const auto answer = client().get(path, token_);
        answers[copy] = answer ? std::to_string(answer->status) + " " + answer->body : "no answer";
      });
    }
    // The threads hold references to answers and path, so all of them must end before the function
    // returns.
    for (auto& thread : threads) thread.join();
    return answers;
  }

  // Relies on the "status body" form that atOnce builds. A request that got no answer counts as
  // not granted.
  static size_t granted(const std::vector<std::string>& answers) {
    return std::ranges::count_if(answers, [](const std::string& answer) { return answer.starts_with("200 "); });
  }

  std::string token_;
};

// The odds a chest shows are the percents it is rolled with, poor to celestial.
TEST_F(RewardsTest, eachChestShowsTheChancesItIsRolledWith) {
  const auto chests = Json::parse(client().get("/reward/chests", token_)->body).get<Wrapper<ChestDetails>>();
  const Json rolls = shippedContent("loot.json").at("chests");
  ASSERT_FALSE(rolls.empty());
  for (const Json& roll : rolls) {
    // Matched by id, so the two lists may be in different orders.
    const auto chest = std::ranges::find(chests.items, roll.at("chest").get<int32_t>(), &ChestDetails::id);
    ASSERT_NE(chest, chests.items.end()) << roll.dump();
    std::vector<std::string> expected;
    // A roll of 40 must be shown as "40%". The whole vectors are compared, so the number of
    // rarities and their order count as well.
    for (const Json& percent : roll.at("rarities")) expected.push_back(std::to_string(percent.get<int>()) + "%");
    EXPECT_EQ(chest->drop, expected) << chest->id;
  }
}

TEST_F(RewardsTest, aChestOpensForItsPriceIntoTwoFreeSlots) {
  // The chest takes 10 of the 25, which leaves 15. Starting above the price shows that only the
  // price is taken, not everything there is. SetUp does not set luckcoin, so that is compared with
  // its value before the opening.
  rows().setField("Aria", "k", 25);
  const int32_t goldenKeys = character().luckcoin;
  const auto answer = client().get("/reward/reward/1", token_);
  ASSERT_TRUE(answer);
  ASSERT_EQ(answer->status, 200) << answer->body;
  const auto reward = Json::parse(answer->body).get<Reward>();
  ASSERT_EQ(reward.items.size(), 2u);
  EXPECT_EQ(reward.items[0].slotId, "1");
  EXPECT_EQ(reward.items[1].slotId, "2");
  const PlayerChar after = character();
  EXPECT_EQ(after.k, 15);
  EXPECT_EQ(after.luckcoin, goldenKeys + 1) << "ten keys spent earn a golden key";
  // The gold is rolled, so only its range can be checked, both ends included.
  EXPECT_GE(reward.gold, 50);
  EXPECT_LE(reward.gold, 150);
  EXPECT_EQ(backpackItems(), 3u);
}

TEST_F(RewardsTest, aChestTheCharacterCannotHaveCostsNothing) {
  struct Case {
    const char* what;
    std::function<void()> arrange;
    std::string path;
    int status;
  };
  Inventory full;
  // Fills slots 0 to 16, which leaves one free where the chest needs two.
  for (int slot = 0; slot < 17; ++slot)
    full.slots.push_back({std::to_string(slot), {"energy", 10, "", {}, 0, 1, false}});
  const std::vector<Case> cases = {
      {"no keys", [] { rows().setField("Aria", "k", 9); }, "/reward/reward/1", 400},
      {"one free slot", [&] { rows().setInventory("Aria", Json(full)); }, "/reward/reward/1", 400},
      {"Rachel below the chest's level", [] {}, "/reward/reward/2", 400},
      {"a character below the chest's level",
       [] {
         // Rachel is raised to level 2 here, unlike in the case before, so the character's own
         // level 1 is what stands in the way.
         rows().setField("Aria", "npcs", Json::array({{{"name", "rachel"}, {"lv", 2}}}));
       },
       "/reward/reward/2", 400},
      {"a chest not on sale", [] {}, "/reward/reward/8", 400},
      {"a chest there is none of", [] {}, "/reward/reward/77", 404},
      {"a chest id that is no number", [] {}, "/reward/reward/1x", 400},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The order matters. SetUp undoes the case before, whose full backpack would otherwise refuse
    // the later chests too; then k is set to plenty; arrange comes last so that the "no keys" case
    // can lower it to 9.
    SetUp();
    rows().setField("Aria", "k", 100);
    c.arrange();
    // Read after arrange, so that the comparison below shows only what the refused request did.
    const PlayerChar before = character();
    const size_t items = backpackItems();
    const auto answer = client().get(c.path, token_);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->status, c.status) << answer->body;
    EXPECT_EQ(character().k, before.k);
    EXPECT_EQ(backpackItems(), items);
  }
}

TEST_F(RewardsTest, twentyOpeningsAtOnceWithTheKeysForOneOpenOne) {
  // Exactly the price of one opening. If the check and the charge were not one step, several of
  // the twenty requests could find the same 10 and all be served.
  rows().setField("Aria", "k", 10);
  const auto answers = atOnce("/reward/reward/1", 20);
  EXPECT_EQ(granted(answers), 1u);
  EXPECT_EQ(character().k, 0);
  EXPECT_EQ(backpackItems(), 3u);
}

TEST_F(RewardsTest, eachLevelReachedGivesOneRewardHoweverOftenItIsAskedFor) {
  // At level 1 with none taken, exactly one reward is due, and the twenty requests compete for it.
  rows().setField("Aria", "lvReward", 0);
  const auto answers = atOnce("/reward/lvup", 20);
  ASSERT_EQ(granted(answers), 1u);
  EXPECT_EQ(character().lvReward, 1);
  EXPECT_EQ(backpackItems(), 1u + 3u);

  // With the reward taken, a later request must get 409 and leave the counter at 1, rather than
  // hand out a reward for a level not yet reached.
  const auto again = client().get("/reward/lvup", token_);
  ASSERT_TRUE(again);
  EXPECT_EQ(again->status, 409) << again->body;
  EXPECT_EQ(character().lvReward, 1);
}

TEST_F(RewardsTest, aLevelUpRewardWaitsForFourFreeSlots) {
  rows().setField("Aria", "lvReward", 0);
  Inventory crowded;
  // Fifteen filled slots leave three free, one short of the four required. The counter must stay
  // at 0 so that the reward can still be collected later.
  for (int slot = 0; slot < 15; ++slot)
    crowded.slots.push_back({std::to_string(slot), {"energy", 10, "", {}, 0, 1, false}});
  rows().setInventory("Aria", Json(crowded));
  const auto answer = client().get("/reward/lvup", token_);
  ASSERT_TRUE(answer);
  EXPECT_EQ(answer->status, 400) << answer->body;
  EXPECT_EQ(character().lvReward, 0);
}

TEST_F(RewardsTest, aDeliveryRecoveredTwentyTimesAtOnceIsHandedOverOnce) {
  Stash delivery;
  delivery.id = "gift";
  // The first of the three valuables is the gold. The purse starts at 0, so a delivery handed over
  // twice would show as 200 instead of 100.
  delivery.valuables = {100, 0, 0};
  rows().setField("Aria", "stash", Json::array({Json(delivery)}));
  rows().setField("Aria", "gold", 0);
  const auto answers = atOnce("/chars/stash/recover/gift", 20);
  EXPECT_EQ(granted(answers), 1u);
  EXPECT_EQ(character().gold, 100);
  EXPECT_TRUE(character().stash.empty());
}

}  // namespace
}  // namespace gloomward::test
