/*
 * Changes the hero's race through the server and compares the stored record before and after.
 * Set-up reads the price from the gem shop, and each case first writes race, look, free changes
 * and gems directly to the character, so it does not depend on what ran before. The expected order
 * of payment is a counted free change, then the single free one, then gems. The last three tests
 * send two changes at once to check that neither a free change nor a price is taken twice.
 */
#include <algorithm>
#include <atomic>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <thread>
#include <vector>

#include "model/GemShop.h"
#include "model/Json.h"
#include "model/PlayerChar.h"
#include "tests/server/support/CharacterRows.h"
#include "tests/server/support/GameServerFixture.h"

namespace gloomward::test {
namespace {

// The hero "Aria" (human, female) changes race; her counters and purse are set for each case.
class RaceChangeTest : public GameServerFixture {
 protected:
  void SetUp() override {
    token_ = login(hero_);
    const auto shop = client().get("/gem-shop", token_);
    ASSERT_TRUE(shop && shop->status == 200);
    // The price is looked up rather than written down here, so the tests follow the shop. It stays
    // 0 if the product is missing, which the assertion below catches.
    for (const auto& product : Json::parse(shop->body)["items"].get<std::vector<ProductGemShop>>())
      if (product.sku == "race-change") price_ = product.price.price;
    ASSERT_GT(price_, 0) << "the gem shop sells race changes";
    setState({"human", "human_f", 0, false, 0, Json::array()});
  }

  struct State {
    std::string race;
    std::string img;
    int updateRaces;
    bool updateRaceFree;
    int gems;
    // Names of the races the character owns beyond the free ones, such as "draconid".
    Json races;
  };

  // Writes the fields one after another, straight to the database. The tests call it while none of
  // their own requests are running.
  void setState(const State& state) const {
    CharacterRows rows(data_->path());
    rows.setField("Aria", "race", state.race);
    rows.setField("Aria", "img", state.img);
    rows.setField("Aria", "updateRaces", state.updateRaces);
    rows.setField("Aria", "updateRaceFree", state.updateRaceFree);
    rows.setField("Aria", "gems", state.gems);
    rows.setField("Aria", "races", state.races);
  }

  // Takes the client as a parameter so that parallel threads can each use their own.
  static httplib::Result change(PinnedClient& with, const std::string& token, const std::string& race,
                                const std::string& sex) {
    return with.post("/chars/race/update/" + race + "/" + sex, "{}", token);
  }
  httplib::Result change(const std::string& race, const std::string& sex) const {
    // The client needs a name here, because the overload above takes it by non-const reference.
    PinnedClient with = client();
    return change(with, token_, race, sex);
  }

  PlayerChar record() const {
    const auto result = client().get("/chars", token_);
    EXPECT_TRUE(result && result->status == 200);
    return result ? Json::parse(result->body).get<PlayerChar>() : PlayerChar{};
  }

  // Both changes sent at once, each on its connection; answers their statuses.
  std::vector<int> twoAtOnce(const std::string& firstRace, const std::string& secondRace) const {
    // A status of 0 remains where no answer came, and counts as neither success nor refusal.
    std::vector<int> statuses(2, 0);
    std::atomic<int> ready{0};
    std::vector<std::thread> threads;
    const std::string races[] = {firstRace, secondRace};
    for (int i = 0; i < 2; ++i) {
      threads.emplace_back([&, i] {
        PinnedClient own(server_->port(), server_->pinnedKey());
        // An earlier request on each client gets the first contact over with, so that it does not
        // pull the two changes apart.
        own.get("/time");
        ++ready;
        while (ready < 2) std::this_thread::yield();
        // Each thread writes its own element of a vector that is not resized, so no lock is
        // needed. The join makes the values visible to the caller.
        if (const auto result = change(own, token_, races[i], "m"))
          statuses[static_cast<std::size_t>(i)] = result->status;
      });
    }
    for (auto& thread : threads) thread.join();
    return statuses;
  }

  std::string token_;
  int price_ = 0;
};

TEST_F(RaceChangeTest, aCountedFreeChangeIsTakenFirstAndCostsNothing) {
  // Both kinds of free change are on offer. The counter drops from 2 to 1, while the flag and the
  // 7 gems stay.
  setState({"human", "human_f", 2, true, 7, Json::array()});
  const auto result = change("orc", "m");
  ASSERT_TRUE(result);
  ASSERT_EQ(result->status, 200) << result->body;
  const PlayerChar after = record();
  EXPECT_EQ(after.race, "orc");
  EXPECT_EQ(after.img, "orc_m");
  EXPECT_EQ(after.updateRaces, 1);
  EXPECT_TRUE(after.updateRaceFree);
  EXPECT_EQ(after.gems, 7);
}

TEST_F(RaceChangeTest, theFreeChangeIsUsedWhenNoCountedOneRemains) {
  // With the counter at 0 the flag is used up instead, and the gems are still untouched.
  setState({"human", "human_f", 0, true, 7, Json::array()});
  ASSERT_EQ(change("elf", "f")->status, 200);
  const PlayerChar after = record();
  EXPECT_EQ(after.img, "elf_f");
  EXPECT_FALSE(after.updateRaceFree);
  EXPECT_EQ(after.gems, 7);
}

TEST_F(RaceChangeTest, withoutFreeChangesThePriceIsPaidOnce) {
  // The purse holds 5 gems more than the price, so exactly 5 are left, too few for the second
  // change. The counter has to stay at 0 and not drop below it.
  setState({"human", "human_f", 0, false, price_ + 5, Json::array()});
  ASSERT_EQ(change("dwarf", "m")->status, 200);
  PlayerChar after = record();
  EXPECT_EQ(after.img, "dwarf_m");
  EXPECT_EQ(after.gems, 5);
  EXPECT_EQ(after.updateRaces, 0);

  const auto refused = change("human", "f");
  ASSERT_TRUE(refused);
  EXPECT_EQ(refused->status, 400);
  EXPECT_EQ(refused->body,
            "Not enough gem: A race change costs " + std::to_string(price_) + " and the character has 5.");
  after = record();
  EXPECT_EQ(after.img, "dwarf_m") << "a refused change changes nothing";
  EXPECT_EQ(after.gems, 5);
}

TEST_F(RaceChangeTest, isRefusedForALockedRaceAnUnknownSexOrNoChange) {
  struct Case {
    std::string race;
    std::string sex;
    std::string refusal;
  };
  // Free changes and gems are plentiful, so none of the refusals can be about payment.
  setState({"human", "human_f", 3, true, 10'000, Json::array({"draconid"})});
  // "d-elf" can be bought but is not among the owned races, while "h-elf" is known yet not
  // playable. Race and sex are matched by exact case, so "Orc" and "M" are refused. The last case
  // asks for the look the character already has.
  const std::vector<Case> cases = {
      {"d-elf", "m", "The race \"d-elf\" is locked: it is bought in the gem shop. Free races: human, orc, dwarf, elf."},
      {"h-elf", "m", "The race \"h-elf\" cannot be played."},
      {"Orc", "m", "Unknown race \"Orc\"; expected human, orc, dwarf, elf, d-elf or draconid."},
      {"orc", "x", "The sex is \"m\" or \"f\", not \"x\"."},
      {"orc", "M", "The sex is \"m\" or \"f\", not \"M\"."},
      {"human", "f", "The character is already of the race \"human\" with the look \"human_f\": nothing to change."},
  };
  for (const Case& c : cases) {
    const auto result = change(c.race, c.sex);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, 400) << c.race << "/" << c.sex;
    EXPECT_EQ(result->body, c.refusal);
  }
  const PlayerChar after = record();
  EXPECT_EQ(after.img, "human_f");
  EXPECT_EQ(after.updateRaces, 3);
  EXPECT_EQ(after.gems, 10'000);
  ASSERT_EQ(change("draconid", "f")->status, 200) << "an owned race is open";
  EXPECT_EQ(record().img, "draconid_f");
}

TEST_F(RaceChangeTest, twoAtOnceNeverShareTheLastFreeChange) {
  // How the two requests interleave varies from run to run, so several rounds give a double spend
  // more chances to show.
  for (int round = 0; round < 5; ++round) {
    setState({"human", "human_f", 1, false, 0, Json::array()});
    const std::vector<int> statuses = twoAtOnce("orc", "elf");
    // Either request may win, so the statuses are counted and not compared in order.
    EXPECT_EQ(std::count(statuses.begin(), statuses.end(), 200), 1) << "round " << round;
    EXPECT_EQ(std::count(statuses.begin(), statuses.end(), 400), 1) << "round " << round;
    const PlayerChar after = record();
    EXPECT_EQ(after.updateRaces, 0);
    EXPECT_EQ(after.gems, 0);
  }
}

TEST_F(RaceChangeTest, twoAtOnceChargeTheOnePriceOnce) {
  for (int round = 0; round < 5; ++round) {
    // The purse covers exactly one change. Two charges could not both be met, so one request is
    // refused and 0 gems remain.
    setState({"human", "human_f", 0, false, price_, Json::array()});
    const std::vector<int> statuses = twoAtOnce("orc", "elf");
    EXPECT_EQ(std::count(statuses.begin(), statuses.end(), 200), 1) << "round " << round;
    EXPECT_EQ(std::count(statuses.begin(), statuses.end(), 400), 1) << "round " << round;
    EXPECT_EQ(record().gems, 0);
  }
}

TEST_F(RaceChangeTest, aFreeChangeAndAPaidOneAtOnceChargeOnce) {
  for (int round = 0; round < 5; ++round) {
    // Here both requests can be met: one takes the free change and the other pays, leaving 2 ×
    // price - price. Nothing left would mean two payments, and an untouched purse two free
    // changes.
    setState({"human", "human_f", 1, false, price_ * 2, Json::array()});
    const std::vector<int> statuses = twoAtOnce("orc", "elf");
    EXPECT_EQ(statuses, (std::vector<int>{200, 200})) << "round " << round;
    const PlayerChar after = record();
    EXPECT_EQ(after.updateRaces, 0);
    EXPECT_EQ(after.gems, price_) << "round " << round << ": one change was free, the other paid once";
  }
}

}  // namespace
}  // namespace gloomward::test
