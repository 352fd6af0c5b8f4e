/*
 * Checks using up an item over HTTP: which slot the piece comes from, which requests are refused,
 * and what a drink does to energy and its refill timer. Tests write the hero's inventory, energy
 * and timer stamp straight into the stored row, post a consume request, then read the character
 * and inventory back through the server. Expected energy is worked out from the shipped
 * catalogue's value for a drink, so the tests follow a change to that value. Refusal tests compare
 * state before and after to show that nothing was spent.
 */
#include <cstdint>
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

#include "model/Inventory.h"
#include "model/PlayerChar.h"
#include "tests/server/support/CharacterRows.h"
#include "tests/server/support/GameServerFixture.h"
#include "tests/server/support/ShippedContent.h"

namespace gloomward::test {
namespace {

constexpr int64_t ENERGY_INTERVAL_MS = 6 * 60'000;  // timePerEnergyMinutes of the shipped content
constexpr int32_t MAX_ENERGY = 20;                  // a new character's cap

Slot drinks(const std::string& slot, int32_t count) { return {slot, {"energy", 10, "", {}, 0, count, false}}; }
Slot horn(const std::string& slot) { return {slot, {"horn", 25, "", {}, 0, 1, false}}; }

class ItemConsumeTest : public GameServerFixture {
 protected:
  void SetUp() override { token_ = login(hero_); }

  CharacterRows rows() const { return CharacterRows(data_->path()); }

  // Replaces the whole stored inventory without going through the save request, so a test can
  // start from a chosen state at any point, even in a loop.
  void hold(const Inventory& inventory) const { rows().setInventory("Aria", inventory); }

  // Sets energy and timer stamp together, since the refill is worked out from both. A `lastUpdate`
  // of 0 means that the timer is stopped.
  void setEnergy(int32_t ene, int64_t lastUpdate) const {
    rows().setField("Aria", "ene", ene);
    rows().setField("Aria", "lastUpdate", lastUpdate);
  }

  // `query` is what follows "?", sent as written.
  httplib::Result consumeWith(const std::string& itemId, const std::string& query) {
    return client().post("/item/consume/" + itemId + (query.empty() ? "" : "?" + query), "", token_);
  }
  httplib::Result consume(const std::string& itemId, const std::string& slot) {
    return consumeWith(itemId, "slot=" + slot);
  }

  PlayerChar record() {
    const auto result = client().get("/chars", token_);
    EXPECT_TRUE(result && result->status == 200);
    return result ? Json::parse(result->body).get<PlayerChar>() : PlayerChar{};
  }

  Inventory inventory() {
    const auto result = client().get("/inventory", token_);
    EXPECT_TRUE(result && result->status == 200);
    return result ? Json::parse(result->body).get<Inventory>() : Inventory{};
  }

  // The stamps in the tests are taken from the server's clock, because the server measures the
  // refill against it.
  int64_t serverTime() { return std::stoll(client().get("/time")->body); }

  std::string token_;
};

// Energy one drink restores, from the shipped catalogue.
int32_t drinkEnergy() { return shippedItem("energy").at("effect").at("recoverEnergy").get<int32_t>(); }

TEST_F(ItemConsumeTest, theNamedStackShrinksUntilGoneThenUsingIsRefused) {
  const int32_t drink = drinkEnergy();
  Inventory held;
  held.body = {{"han1", {"swo-iron", 20, "dmg-11", {}, 0, 1, false}}};
  held.slots = {drinks("7", 2), horn("0"), drinks("3", 1)};
  hold(held);
  // Starting from 0 with a stopped timer makes the later sum exact: three drinks give 3 * drink,
  // as a refill point would need six more minutes.
  setEnergy(0, 0);

  // The piece comes from the slot the player used, not from the first stack in list order.
  ASSERT_EQ(consume("energy", "3")->status, 200);
  EXPECT_EQ(Json(inventory().slots), Json(std::vector<Slot>{drinks("7", 2), horn("0")}));
  ASSERT_EQ(consume("energy", "7")->status, 200);
  EXPECT_EQ(Json(inventory().slots), Json(std::vector<Slot>{drinks("7", 1), horn("0")}));
  ASSERT_EQ(consume("energy", "7")->status, 200);
  EXPECT_EQ(Json(inventory().slots), Json(std::vector<Slot>{horn("0")}));
  EXPECT_EQ(record().ene, 3 * drink);

  const PlayerChar before = record();
  struct Refused {
    std::string itemId;
    std::string slot;
    std::string text;
  };
  // Slot 0 really holds a horn, so the last row shows that the decoded id "../horn" is compared as
  // plain text and not resolved like a path to "horn".
  const std::vector<Refused> refused = {
      {"energy", "7", "Slot 7 holds no energy to use."},
      {"energy", "0", "Slot 0 holds no energy to use."},  // the horn lies there
      {"ghost", "0", "Slot 0 holds no ghost to use."},
      {"..%2Fhorn", "0", "Slot 0 holds no ../horn to use."},
  };
  for (const auto& r : refused) {
    const auto result = consume(r.itemId, r.slot);
    ASSERT_TRUE(result) << r.itemId;
    EXPECT_EQ(result->status, 400) << r.itemId;
    EXPECT_EQ(result->body, r.text) << r.itemId;
  }
  EXPECT_EQ(Json(record()), Json(before));
  EXPECT_EQ(Json(inventory().slots), Json(std::vector<Slot>{horn("0")}));
}

// The slot is one plain slot number of the backpack or chests, named once; worn items and the
// blacksmith's drop slots are never used from.
TEST_F(ItemConsumeTest, aRequestThatDoesNotNameOneNumberedSlotIsRefused) {
  // Slots 0 and 500 both hold drinks, so a refusal cannot come from an empty slot. Reading "-0",
  // "+0" or "0 " leniently as 0 would use up a piece and show in the final comparison.
  hold({{{"han1", {"swo-iron", 20, "dmg-11", {}, 0, 1, false}}}, {drinks("0", 2), drinks("500", 1)}});
  const PlayerChar before = record();
  const std::string expected =
      "The item is used from one slot: expected ?slot= once, with a slot number \"0\" to \"71\".";
  // "%2B0" decodes to "+0" and "0%20" to "0 ". 72 is the first number past the range, and
  // 99999999999 does not fit 32 bits, so it must be refused rather than wrapped or cut.
  for (const std::string query : {"", "slot=", "slot=han1", "slot=07", "slot=-0", "slot=%2B0", "slot=0%20", "slot=72",
                                  "slot=500", "slot=99999999999", "slot=0&slot=1", "slots=0"}) {
    const auto result = consumeWith("energy", query);
    ASSERT_TRUE(result) << query;
    EXPECT_EQ(result->status, 400) << query;
    EXPECT_EQ(result->body, expected) << query;
  }
  EXPECT_EQ(Json(record()), Json(before));
  EXPECT_EQ(Json(inventory().slots), Json(std::vector<Slot>{drinks("0", 2), drinks("500", 1)}));
}

TEST_F(ItemConsumeTest, onlyConsumablesAreUsed) {
  hold({{}, {{"0", {"dag-steel", 18, "dmg-8", {"agi-2"}, 0, 1, false}}, {"1", {"mat2", 0, "", {}, 0, 4, false}}}});
  // Both ids match what lies in their slots, so the refusal is about the kind of item. The first
  // pair spells out its type so that the list's element type can be deduced.
  for (const auto& [id, slot] : {std::pair<std::string, std::string>{"dag-steel", "0"}, {"mat2", "1"}}) {
    const auto result = consume(id, slot);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, 400) << id;
    EXPECT_EQ(result->body, id + " cannot be used: only consumables can.");
  }
  EXPECT_EQ(inventory().slots.size(), 2u);
}

TEST_F(ItemConsumeTest, aDrinkAddsEnergyAfterTheRefillAndStopsTheTimerAtTheCap) {
  const int32_t drink = drinkEnergy();
  struct Case {
    std::string what;
    int32_t ene;
    int64_t stampAgoMs;  // before now; -1 for a stopped timer
    int32_t expectedEne;
    int64_t expectedStampAgoMs;  // -1: stopped; 0: started now
  };
  // In the third case 2.5 intervals have passed: two whole ones raise 2 to 4 before the drink, and
  // half an interval, three minutes, stays on the timer. In the last, three due points on 18 stop
  // at the cap of 20, and the drink then goes above it. Half intervals also leave a slow run three
  // minutes before another point falls due.
  const std::vector<Case> cases = {
      {"stopped below the cap starts now", 5, -1, 5 + drink, 0},
      {"a running timer keeps its phase", 2, ENERGY_INTERVAL_MS / 2, 2 + drink, ENERGY_INTERVAL_MS / 2},
      {"due points first, then the drink", 2, 2 * ENERGY_INTERVAL_MS + ENERGY_INTERVAL_MS / 2, 4 + drink,
       ENERGY_INTERVAL_MS / 2},
      {"reaching the cap stops the timer", MAX_ENERGY - drink, ENERGY_INTERVAL_MS / 2, MAX_ENERGY, -1},
      {"above the cap, as the client counts", MAX_ENERGY, -1, MAX_ENERGY + drink, -1},
      {"refilled to the cap, then above it", MAX_ENERGY - 2, 3 * ENERGY_INTERVAL_MS, MAX_ENERGY + drink, -1},
  };
  for (const auto& c : cases) {
    // Each case uses up its single drink, so the slot is filled again.
    hold({{}, {drinks("0", 1)}});
    // Read before the request and again after it, to bracket the stamp of a timer that starts
    // during the request.
    const int64_t now = serverTime();
    setEnergy(c.ene, c.stampAgoMs < 0 ? 0 : now - c.stampAgoMs);
    ASSERT_EQ(consume("energy", "0")->status, 200) << c.what;
    const int64_t after = serverTime();
    const PlayerChar record = this->record();
    EXPECT_EQ(record.ene, c.expectedEne) << c.what;
    if (c.expectedStampAgoMs < 0) {
      EXPECT_EQ(record.lastUpdate, 0) << c.what;
    } else if (c.expectedStampAgoMs == 0) {
      EXPECT_GE(record.lastUpdate, now) << c.what;
      EXPECT_LE(record.lastUpdate, after) << c.what;
    } else {
      // Exact equality holds however long the request takes, because the stamp moves by whole
      // intervals from its old value and is not set to the current time.
      EXPECT_EQ(record.lastUpdate, now - c.expectedStampAgoMs) << c.what;
    }
    EXPECT_TRUE(inventory().slots.empty()) << c.what;
  }
}

TEST_F(ItemConsumeTest, aWarHornIsUsedUpAndLeavesTheCharacterAsItWas) {
  hold({{}, {horn("4")}});
  // Energy 7 is below the cap and the timer is stopped, so a horn treated like a drink would show
  // as changed energy or a started timer.
  setEnergy(7, 0);
  const PlayerChar before = record();
  ASSERT_EQ(consume("horn", "4")->status, 200);
  EXPECT_EQ(Json(record()), Json(before));
  EXPECT_TRUE(inventory().slots.empty());
  EXPECT_EQ(consume("horn", "4")->status, 400);
}

}  // namespace
}  // namespace gloomward::test
