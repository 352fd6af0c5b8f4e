/*
 * Buys inventory slot rows from the server and checks their prices, the refusals and the slots a
 * purchase opens. The prices come from the server's own /params answer, so the tests follow a
 * change of amount without an edit. A test first writes the rows owned and the purse straight into
 * the stored character, then buys with a POST and compares the answer, the character's record or
 * the inventory's behaviour with what the price list implies.
 */
#include <cstdint>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "model/GameParams.h"
#include "model/Inventory.h"
#include "model/PlayerChar.h"
#include "tests/server/support/CharacterRows.h"
#include "tests/server/support/GameServerFixture.h"

namespace gloomward::test {
namespace {

class SlotRowPurchaseTest : public GameServerFixture {
 protected:
  void SetUp() override {
    token_ = login(hero_);
    const auto params = client().get("/params");
    ASSERT_TRUE(params && params->status == 200);
    prices_ = Json::parse(params->body).get<GameParams>().slotsPrices;
    // The tests index this list up to 8, so a shorter one has to stop them here.
    ASSERT_EQ(prices_.size(), 9u);
  }

  CharacterRows rows() const { return CharacterRows(data_->path()); }

  // rowsBought is the number of rows already owned, so the next purchase is charged
  // prices_[rowsBought].
  void setPurse(int32_t rowsBought, int32_t gold, int32_t gems) const {
    rows().setField("Aria", "shop", {{"slot", rowsBought}});
    rows().setField("Aria", "gold", gold);
    rows().setField("Aria", "gems", gems);
  }

  httplib::Result buy() { return client().post("/shop/buy/slot", "", token_); }

  // Uses EXPECT because ASSERT returns without a value and would not compile in a function that
  // returns one. Without an answer the caller gets an empty character.
  PlayerChar record() {
    const auto result = client().get("/chars", token_);
    EXPECT_TRUE(result && result->status == 200);
    return result ? Json::parse(result->body).get<PlayerChar>() : PlayerChar{};
  }

  std::vector<Price> prices_;
  std::string token_;
};

TEST_F(SlotRowPurchaseTest, eachRowCostsItsPriceFromTheParameters) {
  for (int32_t row = 0; row < 9; ++row) {
    const Price& price = prices_[static_cast<size_t>(row)];
    // Any other currency would be taken for gems by the next line, so it is ruled out first.
    ASSERT_TRUE(price.currency == "gold" || price.currency == "gem") << "row " << row;
    const bool inGold = price.currency == "gold";
    // Exactly the price, plus 7 of the other currency that must stay untouched.
    setPurse(row, inGold ? price.price : 7, inGold ? 7 : price.price);
    const auto result = buy();
    ASSERT_TRUE(result);
    ASSERT_EQ(result->status, 200) << "row " << row << ": " << result->body;
    EXPECT_TRUE(result->body.empty());
    const PlayerChar after = record();
    EXPECT_EQ(after.shop.slot, row + 1);
    // For a row priced in gold the purse held the price and 7 gems, so 0 gold and 7 gems must be
    // left; for a gem row it is the other way round.
    EXPECT_EQ(after.gold, inGold ? 0 : 7) << "row " << row;
    EXPECT_EQ(after.gems, inGold ? 7 : 0) << "row " << row;
  }
}

TEST_F(SlotRowPurchaseTest, refusedWithoutTheMoneyAndAtAllRows) {
  struct Case {
    std::string what;
    int32_t rows;
    int32_t gold;
    int32_t gems;
    std::string text;
  };
  const Price& first = prices_[0];
  const Price& sixth = prices_[5];
  // The currency not asked for is held in plenty, so a server that took the wrong one would sell
  // the row. The texts are compared whole, which ties row 1 to gold and row 6 to gems while
  // leaving the amounts free.
  const std::vector<Case> cases = {
      {"one gold short", 0, first.price - 1, 1'000'000,
       "Not enough gold: Row 1 costs " + std::to_string(first.price) + " and the character has " +
           std::to_string(first.price - 1) + "."},
      {"gems due, gold held", 5, 1'000'000, sixth.price - 1,
       "Not enough gem: Row 6 costs " + std::to_string(sixth.price) + " and the character has " +
           std::to_string(sixth.price - 1) + "."},
      {"all nine rows bought", 9, 1'000'000, 1'000'000, "Char already have all slots."},
  };
  for (const auto& c : cases) {
    setPurse(c.rows, c.gold, c.gems);
    const PlayerChar before = record();
    const auto result = buy();
    ASSERT_TRUE(result) << c.what;
    EXPECT_EQ(result->status, 400) << c.what;
    EXPECT_EQ(result->body, c.text) << c.what;
    // Compares the complete record, so a refusal that changed any field of it would fail, not only
    // one that took money.
    EXPECT_EQ(Json(record()), Json(before)) << c.what;
  }
}

TEST_F(SlotRowPurchaseTest, aBoughtRowOpensItsSlotsToTheInventory) {
  const ItemInventory dagger{"dag-steel", 18, "dmg-8", {"agi-2"}, 0, 1, false};
  rows().setInventory("Aria", Inventory{{}, {{"0", dagger}}});
  setPurse(0, prices_[0].price, 0);
  // The same dagger, moved from slot 0 to slot 23. Nothing is added or altered, so the slot alone
  // decides between the refusal and the later 200.
  const std::string intoTheChest = Json(Inventory{{}, {{"23", dagger}}}).dump();
  const auto locked = client().post("/inventory", intoTheChest, token_);
  ASSERT_TRUE(locked);
  EXPECT_EQ(locked->body, "Slot 23 is locked; 0 rows are bought.");
  ASSERT_EQ(buy()->status, 200);
  const auto opened = client().post("/inventory", intoTheChest, token_);
  ASSERT_TRUE(opened);
  EXPECT_EQ(opened->status, 200) << opened->body;
}

}  // namespace
}  // namespace gloomward::test
