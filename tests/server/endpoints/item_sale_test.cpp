/*
 * Checks selling items over HTTP: the gold paid, the piece removed, the slots that may be sold
 * from, and sales that arrive together. Tests write inventory and gold straight into the hero's
 * row, post sales by slot id, and read both back through the server. Gold and items are checked
 * side by side, since a sale has to change both or neither.
 */
#include <atomic>
#include <cstdint>
#include <gtest/gtest.h>
#include <string>
#include <thread>
#include <vector>

#include "model/Inventory.h"
#include "model/PlayerChar.h"
#include "tests/server/support/CharacterRows.h"
#include "tests/server/support/GameServerFixture.h"

namespace gloomward::test {
namespace {

Slot sword(const std::string& slot, int32_t price) { return {slot, {"swo-iron", price, "dmg-11", {}, 0, 1, false}}; }
Slot drinks(const std::string& slot, int32_t count) { return {slot, {"energy", 10, "", {}, 0, count, false}}; }

class ItemSaleTest : public GameServerFixture {
 protected:
  void SetUp() override { token_ = login(hero_); }

  CharacterRows rows() const { return CharacterRows(data_->path()); }

  // Sets the gold along with the items, so that expected totals can be written as plain numbers.
  void hold(const Inventory& inventory, int32_t gold) const {
    rows().setInventory("Aria", inventory);
    rows().setField("Aria", "gold", gold);
  }

  httplib::Result sell(const std::string& slot) const { return client().post("/shop/sell/" + slot, "", token_); }

  PlayerChar record() const {
    const auto result = client().get("/chars", token_);
    EXPECT_TRUE(result && result->status == 200);
    return result ? Json::parse(result->body).get<PlayerChar>() : PlayerChar{};
  }

  Inventory inventory() const {
    const auto result = client().get("/inventory", token_);
    EXPECT_TRUE(result && result->status == 200);
    return result ? Json::parse(result->body).get<Inventory>() : Inventory{};
  }

  // Sends `count` sales of `slot` at once, each on its own connection; answers how many the
  // server granted.
  int sellAtOnce(const std::string& slot, int count) const {
    // Atomic because the threads count their granted sales at the same time.
    std::atomic<int> granted{0};
    std::vector<std::thread> buyers;
    for (int i = 0; i < count; ++i)
      buyers.emplace_back([&] {
        if (auto result = sell(slot); result && result->status == 200) ++granted;
      });
    // The threads refer to `granted` and `slot` by reference, so they must end before this
    // function returns; joining also makes the count final.
    for (auto& buyer : buyers) buyer.join();
    return granted;
  }

  std::string token_;
};

// The gold is the price the server keeps on the instance; a stack gives one piece a sale,
// a worn item leaves the body, and what is gone cannot be sold again.
TEST_F(ItemSaleTest, eachSaleTakesOnePieceAndPaysItsKeptPrice) {
  Inventory held;
  // Just the item part of the built slot is used, as a body entry pairs its own code with an item.
  held.body = {{"han1", sword("han1", 20).item}};
  held.slots = {drinks("4", 3), sword("9", 20)};
  hold(held, 100);

  // Starting at 100, three drinks at 10 give 110, 120 and 130; the worn sword and the one in slot
  // 9 add 20 each, to 150 and 170. The third drink removes the stack's entry altogether instead of
  // leaving a count of 0.
  const struct {
    std::string slot;
    int32_t gold;
    std::vector<Slot> slots;
    size_t worn;
  } steps[] = {{"4", 110, {drinks("4", 2), sword("9", 20)}, 1},
               {"4", 120, {drinks("4", 1), sword("9", 20)}, 1},
               {"4", 130, {sword("9", 20)}, 1},
               {"han1", 150, {sword("9", 20)}, 0},
               {"9", 170, {}, 0}};
  for (const auto& step : steps) {
    SCOPED_TRACE("selling slot " + step.slot);
    const auto result = sell(step.slot);
    ASSERT_TRUE(result);
    ASSERT_EQ(result->status, 200) << result->body;
    EXPECT_TRUE(result->body.empty());
    EXPECT_EQ(record().gold, step.gold);
    const Inventory now = inventory();
    EXPECT_EQ(Json(now.slots), Json(step.slots));
    EXPECT_EQ(now.body.size(), step.worn);
  }
  for (const std::string slot : {"4", "han1", "9"}) {
    const auto again = sell(slot);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->status, 400);
    EXPECT_EQ(again->body, "Slot " + slot + " holds no item to sell.");
  }
  EXPECT_EQ(record().gold, 170);
}

TEST_F(ItemSaleTest, slotsOutsideTheBodyBackpackAndChestsAreRefused) {
  Inventory held;
  // Slot 500 holds a sword, so its refusal is due to the slot number and not to an empty slot.
  held.slots = {sword("500", 20), sword("0", 20)};
  hold(held, 0);
  for (const std::string slot : {"500", "72", "07", "-1", "hel2", "x"}) {
    SCOPED_TRACE(slot);
    const auto result = sell(slot);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, 400);
    EXPECT_NE(result->body.find("Items are sold from a body slot or a slot number \"0\" to \"71\""), std::string::npos)
        << result->body;
  }
  EXPECT_EQ(record().gold, 0);
  EXPECT_EQ(inventory().slots.size(), 2u);
}

TEST_F(ItemSaleTest, goldThatWouldOverflowIsRefusedAndKeepsTheItem) {
  Inventory held;
  held.slots = {sword("0", 20)};
  // This is 7 below the largest 32-bit signed value, 2'147'483'647, so a sale for 20 would pass it
  // by 13.
  hold(held, 2'147'483'640);
  const auto result = sell("0");
  ASSERT_TRUE(result);
  EXPECT_EQ(result->status, 400);
  EXPECT_EQ(record().gold, 2'147'483'640);
  EXPECT_EQ(inventory().slots.size(), 1u);
}

// Sales sent together are granted once per piece: one sword pays once, a stack of three
// thrice, however many requests arrive.
TEST_F(ItemSaleTest, concurrentSalesAreGrantedOncePerPiece) {
  Inventory held;
  held.slots = {sword("0", 20), drinks("1", 3)};
  hold(held, 0);
  // sellAtOnce() returns after its requests are answered, so the two batches do not mix: 1 of 8
  // and then 3 of 8 are granted.
  EXPECT_EQ(sellAtOnce("0", 8), 1);
  EXPECT_EQ(sellAtOnce("1", 8), 3);
  // The total of 50 also catches a payment overwritten by a simultaneous one, which the number of
  // granted sales would not show.
  EXPECT_EQ(record().gold, 20 + 3 * 10);
  EXPECT_TRUE(inventory().slots.empty());
}

}  // namespace
}  // namespace gloomward::test
