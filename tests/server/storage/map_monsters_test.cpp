#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "tests/server/storage/StoreFixture.h"

namespace gloomward::server {
namespace {

MonsterOffer offer(const std::string& hash, int64_t expiresMs) {
  Monster monster;
  monster.id = hash;
  monster.monster = 1;
  monster.offset = "0|0";
  monster.lifetime = 1000;
  return {monster, expiresMs};
}

std::vector<std::string> hashes(const std::vector<Monster>& monsters) {
  std::vector<std::string> ids;
  for (const auto& monster : monsters) ids.push_back(monster.id);
  return ids;
}

// A monster won is kept from its killer only.
TEST_P(StoreTest, aMonsterWonIsNeverSentToItsKillerAgain) {
  const auto store = database().open();
  const int64_t hero = store->createAccount("hero@example.com", "", character("c1", "Hero"));
  store->createAccount("other@example.com", "", character("c2", "Other"));
  const std::vector<MonsterOffer> offers = {offer("m1", 5000), offer("m2", 5000)};
  EXPECT_EQ(hashes(store->serveMonsters("c1", "1x1", offers, 1000)), (std::vector<std::string>{"m1", "m2"}));
  store->changeCharacterOpeningFight(
      hero, [](StoredCharacter&) {}, {{"m1", 1, 1}, 1000, 42}, 3);
  ASSERT_EQ(store->changeCharacterWinningFight(hero, {"m1", 1, 1, 42, 2000, 0}, [](StoredCharacter&) {}),
            WinGrant::Granted);

  EXPECT_EQ(hashes(store->serveMonsters("c1", "1x1", offers, 3000)), (std::vector<std::string>{"m2"}));
  EXPECT_EQ(hashes(store->serveMonsters("c2", "1x1", offers, 3000)), (std::vector<std::string>{"m1", "m2"}));
}

// A horn summons once per blow, and its monsters come with their quadrant until they are gone.
TEST_P(StoreTest, eachWarHornBlownSummonsOnce) {
  const auto store = database().open();
  const int64_t account = store->createAccount("hero@example.com", "", character("c1", "Hero"));
  Monster horn;
  horn.id = "horn1";
  horn.horn = true;
  EXPECT_FALSE(store->summonWarHornMonsters(account, "1x1", {{horn, 9000}}));
  store->changeCharacterOfAccount(account, [](StoredCharacter& stored) { stored.warHorns = 1; });
  EXPECT_TRUE(store->summonWarHornMonsters(account, "1x1", {{horn, 9000}}));
  horn.id = "horn2";
  EXPECT_FALSE(store->summonWarHornMonsters(account, "1x1", {{horn, 9000}}));
  EXPECT_EQ(store->findCharacterOfAccount(account)->warHorns, 0);

  const auto sent = store->serveMonsters("c1", "1x1", {}, 4000);
  ASSERT_EQ(hashes(sent), (std::vector<std::string>{"horn1"}));
  EXPECT_EQ(sent[0].lifetime, 5000) << "what remains of it";
  EXPECT_TRUE(store->serveMonsters("c1", "1x2", {}, 4000).empty());
  EXPECT_TRUE(store->serveMonsters("c1", "1x1", {}, 9000).empty());
}

}  // namespace
}  // namespace gloomward::server
