/*
 * Checks that saving an inventory over HTTP may rearrange what the server holds for a character
 * but not change what is owned. The fixture seeds the hero's row with a known inventory, logs in,
 * then reads and posts the inventory as JSON. Small helpers edit that JSON in place, finding,
 * moving or swapping entries by slot id. One test applies a table of refused edits, giving each a
 * fresh copy; another chains accepted edits, so its steps depend on their order. The last sends a
 * new character's starting inventory back unchanged.
 */
#include <algorithm>
#include <cctype>
#include <functional>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <vector>

#include "model/Inventory.h"
#include "tests/server/support/CharacterRows.h"
#include "tests/server/support/GameServerFixture.h"
#include "tests/server/support/ShippedContent.h"

namespace gloomward::test {
namespace {

// What the hero holds in these tests: a one-handed sword, a helmet and a tunic worn; drinks, a
// horn, a dagger, a two-handed mallet, an unidentified sword, a level-16 helmet and a cap in
// the backpack. Two rows are bought, so "0" to "29" are open.
Inventory looted() {
  // The order of the entries matters: the refusal table erases by position, relying on "arm" being
  // index 2 of the body and "6" being the last slot.
  Inventory inventory;
  inventory.body = {{"han1", {"swo-iron", 20, "dmg-11", {}, 0, 1, false}},
                    {"hel", {"hel-iron", 15, "def-6", {}, 0, 1, false}},
                    {"arm", {"arm-tunic", 6, "def-5", {}, 0, 1, false}}};
  inventory.slots = {{"0", {"energy", 10, "", {}, 0, 3, false}},
                     {"1", {"horn", 30, "", {}, 0, 1, false}},
                     {"2", {"dag-steel", 18, "dmg-8", {"agi-2"}, 0, 1, false}},
                     {"3", {"ham-mallet", 7, "dmg-9", {}, 0, 1, false}},
                     {"4", {"swo-ember", 400, "dmg-34", {"firei-8", "cri-5"}, 0, 1, true}},
                     {"5", {"hel-horned", 500, "def-22", {"hp-10"}, 2, 1, false}},
                     {"6", {"hel-leather", 4, "def-3", {}, 0, 1, false}}};
  return inventory;
}

// A new slot entry holding `count` pieces of the catalogue item `id`.
Json pieces(const std::string& slot, const std::string& id, int32_t count) {
  // The price of 10 equals that of the drinks in looted(), so added "energy" pieces count as the
  // same item. With another price they would be refused as a changed item instead.
  return {{"i", slot}, {"item", Json(ItemInventory{id, 10, "", {}, 0, count, false})}};
}

// An id belongs to the body unless it starts with a digit, so "-1" counts as a body id too. The
// cast is needed because std::isdigit is undefined for negative char values.
bool isBodyId(const std::string& id) { return !id.empty() && !std::isdigit(static_cast<unsigned char>(id[0])); }

Json& listOf(Json& inventory, const std::string& id) { return inventory[isBodyId(id) ? "body" : "slots"]; }

// Returns a reference into `inventory`, so writing through it edits the document. It stays valid
// only until the list it points into grows or shrinks. An absent id throws, so a mistyped table
// row fails loudly instead of sending an unchanged inventory.
Json& entry(Json& inventory, const std::string& id) {
  for (Json& slot : listOf(inventory, id)) {
    if (slot["i"] == id) return slot;
  }
  throw std::runtime_error("no entry " + id);
}

// The item of `from` taken out and put at `to` (another item already there stays).
void move(Json& inventory, const std::string& from, const std::string& to) {
  Json& source = listOf(inventory, from);
  const auto found = std::find_if(source.begin(), source.end(), [&](const Json& s) { return s["i"] == from; });
  // Copied before the erase, which invalidates the iterator. `from` must name an existing entry.
  Json slot = *found;
  source.erase(found);
  slot["i"] = to;
  // The entry goes to the end of its new list, even when both ids belong to the same list, so a
  // move also changes the order that is sent.
  listOf(inventory, to).push_back(slot);
}

// Exchanges the items and leaves both "i" values and list positions alone. Unlike two moves, it
// needs no free slot in between.
void swap(Json& inventory, const std::string& a, const std::string& b) {
  Json& first = entry(inventory, a);
  Json& second = entry(inventory, b);
  std::swap(first["item"], second["item"]);
}

class InventorySaveTest : public GameServerFixture {
 protected:
  void SetUp() override {
    rows().setInventory("Aria", looted());
    // Two bought rows put the border between slots "29" and "30", which the tests probe from both
    // sides.
    rows().setField("Aria", "shop", {{"slot", 2}});
    token_ = login(hero_);
  }

  CharacterRows rows() const { return CharacterRows(data_->path()); }

  // Uses EXPECT because GoogleTest's ASSERT macros cannot be used in a function that returns a
  // value. Without an answer it returns a null document, so a later comparison with a real
  // inventory fails.
  Json stored() {
    const auto result = client().get("/inventory", token_);
    EXPECT_TRUE(result && result->status == 200);
    return result ? Json::parse(result->body) : Json();
  }

  // Takes text rather than Json so that a test can also send something that does not parse.
  httplib::Result save(const std::string& body) { return client().post("/inventory", body, token_); }

  std::string token_;
};

// One forbidden edit and the words that must appear in the answer. Matching the text shows that
// the intended rule refused the save, not another one that happens to give 400 as well.
struct Refusal {
  std::string what;
  std::function<void(Json&)> change;  // of the held inventory
  std::string says;                   // part of the refusal's text
};

// Rows that set "i" directly, such as "-1", "nec" and "9", do so because move() would choose the
// list from the new id and put the entry in the other one. The wrong pairing of id and list is
// what they test.
const std::vector<Refusal> REFUSALS = {
    {"a changed price", [](Json& i) { entry(i, "han1")["item"]["price"] = 9999; }, R"("price":9999)"},
    {"a raised level", [](Json& i) { entry(i, "2")["item"]["lv"] = 5; }, R"("lv":5)"},
    {"a changed attribute", [](Json& i) { entry(i, "2")["item"]["s"] = Json::array({"agi-20"}); }, "agi-20"},
    {"an identified sword", [](Json& i) { entry(i, "4")["item"]["needIdentify"] = false; },
     R"("cri-5"],"lv":0,"count":1,"needIdentify":false)"},
    {"a lost item", [](Json& i) { listOf(i, "6").erase(listOf(i, "6").size() - 1); }, "lacks"},
    {"a lost worn item", [](Json& i) { listOf(i, "arm").erase(2); }, "lacks"},
    {"a duplicated dagger",
     [](Json& i) {
       i["slots"].push_back({{"i", "7"}, {"item", entry(i, "2")["item"]}});
     },
     "holds 2 of"},
    {"an extra drink in the stack", [](Json& i) { entry(i, "0")["item"]["count"] = 4; }, "holds 4 of"},
    {"an extra drink in a split stack",
     [](Json& i) {
       // Pieces are added up over the slots: 2 left here and 2 in slot 8 make 4, one more than the
       // 3 held.
       entry(i, "0")["item"]["count"] = 2;
       i["slots"].push_back(pieces("8", "energy", 2));
     },
     "holds 4 of"},
    {"a stack of none", [](Json& i) { i["slots"].push_back(pieces("8", "energy", 0)); },
     "Slot 8 holds 0 pieces of energy"},
    {"a new item", [](Json& i) { i["slots"].push_back(pieces("9", "mat7", 5)); }, "holds 5 of"},
    {"a locked chest slot", [](Json& i) { move(i, "2", "40"); }, "Slot 40 is locked; 2 rows are bought."},
    {"the first locked slot", [](Json& i) { move(i, "2", "30"); }, "Slot 30 is locked; 2 rows are bought."},
    {"a backpack slot used twice", [](Json& i) { move(i, "2", "1"); }, "Slot 1 holds two items."},
    {"a body slot used twice", [](Json& i) { move(i, "6", "hel"); }, "Slot hel holds two items."},
    {"a slot number with a leading zero", [](Json& i) { move(i, "2", "07"); }, "\"07\" is no slot number"},
    {"a negative slot number", [](Json& i) { entry(i, "2")["i"] = "-1"; }, "\"-1\" is no slot number"},
    {"a slot past the last chest", [](Json& i) { move(i, "2", "72"); }, "\"72\" is no slot number"},
    {"a blacksmith-like number", [](Json& i) { move(i, "2", "505"); }, "\"505\" is no slot number"},
    {"a body code among the slots", [](Json& i) { entry(i, "6")["i"] = "nec"; }, "\"nec\" is no slot number"},
    {"a slot number on the body", [](Json& i) { entry(i, "arm")["i"] = "9"; }, "\"9\" is no body slot"},
    {"an unknown body code", [](Json& i) { entry(i, "arm")["i"] = "cape"; }, "\"cape\" is no body slot"},
    {"a helmet in a hand", [](Json& i) { move(i, "hel", "han2"); }, "hel-iron cannot be worn in han2."},
    {"a sword on the head",
     [](Json& i) {
       // The helmet has to leave first. Otherwise "hel" would hold two items and the refusal could
       // name that instead of the sword.
       move(i, "hel", "9");
       move(i, "han1", "hel");
     },
     "swo-iron cannot be worn in hel."},
    {"a cap worn as armour", [](Json& i) { swap(i, "6", "arm"); }, "hel-leather cannot be worn in arm."},
    {"a drink worn", [](Json& i) { move(i, "1", "nec"); }, "horn cannot be worn in nec."},
    {"a two-handed mallet beside a sword", [](Json& i) { move(i, "3", "han2"); }, "ham-mallet is two-handed"},
    {"a dagger beside a two-handed mallet",
     [](Json& i) {
       // The swap puts the mallet in "han1" and the sword in the backpack, so the dagger is the
       // one item beside it. The row above has the mallet in the second hand, so both arrangements
       // are covered.
       swap(i, "3", "han1");
       move(i, "2", "han2");
     },
     "ham-mallet is two-handed"},
    {"an unidentified sword in a hand", [](Json& i) { move(i, "4", "han2"); },
     "swo-ember in han2 must be identified before it is worn."},
    {"a helmet above the character's level", [](Json& i) { swap(i, "5", "hel"); },
     "hel-horned in hel needs level 16; the character is level 1."},
};

TEST_F(InventorySaveTest, anythingButARearrangementIsRefusedAndNothingChanges) {
  const Json held = stored();
  ASSERT_EQ(held, Json(looted()));
  for (const auto& refusal : REFUSALS) {
    // A new copy for each row keeps one edit from hiding the effect of the next.
    Json sent = held;
    refusal.change(sent);
    const auto result = save(sent.dump());
    ASSERT_TRUE(result) << refusal.what;
    EXPECT_EQ(result->status, 400) << refusal.what;
    // rfind with position 0 tests for a prefix, so a charset after the type is accepted.
    EXPECT_EQ(result->get_header_value("Content-Type").rfind("text/plain", 0), 0u) << refusal.what;
    EXPECT_NE(result->body.find(refusal.says), std::string::npos) << refusal.what << ": " << result->body;
  }
  // The first body is not JSON at all; the second parses but has a string where the list of worn
  // items belongs.
  for (const std::string body : {"not json", R"({"body":"han1"})"}) {
    const auto result = save(body);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, 400) << body;
  }
  EXPECT_EQ(stored(), held);
}

TEST_F(InventorySaveTest, rearrangementsAreStoredAsSent) {
  struct Step {
    std::string what;
    std::function<void(Json&)> change;  // of the inventory saved before
  };
  // Later steps use slots filled by earlier ones: the dagger goes from "2" to "10" and then to
  // "han1", which is free because the sword went to "han2" before.
  const std::vector<Step> steps = {
      {"a dagger to a free backpack slot", [](Json& i) { move(i, "2", "10"); }},
      {"the sword to the other hand", [](Json& i) { move(i, "han1", "han2"); }},
      {"a helmet equipped from the backpack", [](Json& i) { swap(i, "6", "hel"); }},
      {"a dagger beside the sword", [](Json& i) { move(i, "10", "han1"); }},
      {"a drink to a bought chest slot", [](Json& i) { move(i, "0", "29"); }},
      {"the unidentified sword to the identify slot", [](Json& i) { move(i, "4", "520"); }},
      {"the mallet alone in the hands",
       [](Json& i) {
         // Both hands are emptied and the mallet put in within one save, so the server judges just
         // the final state.
         move(i, "han1", "11");
         move(i, "han2", "12");
         move(i, "3", "han1");
       }},
      {"the drinks split over two slots",
       [](Json& i) {
         // 1 piece here and 2 in slot 13 make the 3 held before, so the split is accepted.
         entry(i, "29")["item"]["count"] = 1;
         i["slots"].push_back(pieces("13", "energy", 2));
       }},
      {"both lists in another order",
       [](Json& i) {
         std::reverse(i["body"].begin(), i["body"].end());
         std::reverse(i["slots"].begin(), i["slots"].end());
       }},
  };
  Json inventory = stored();
  for (const auto& step : steps) {
    step.change(inventory);
    const auto result = save(inventory.dump());
    ASSERT_TRUE(result) << step.what;
    ASSERT_EQ(result->status, 200) << step.what << ": " << result->body;
    EXPECT_TRUE(result->body.empty()) << step.what;
    // JSON arrays compare in order, so this also shows that the server keeps the order sent, which
    // the last step reverses.
    EXPECT_EQ(stored(), inventory) << step.what;
  }
}

TEST_F(InventorySaveTest, aNewCharacterWearsAFewPiecesAndCarriesTwoDrinksAndAHorn) {
  const std::string token = login(buddy_);
  const auto loaded = client().get("/inventory", token);
  ASSERT_TRUE(loaded && loaded->status == 200);
  const auto inventory = Json::parse(loaded->body).get<Inventory>();
  EXPECT_GE(inventory.body.size(), 3u);
  int drinks = 0;
  int horns = 0;
  for (const Slot& slot : inventory.slots) {
    // Drinks and horns are recognised by their effect in the catalogue, not by id. Items without
    // an effect count as zero, and adding up the counts lets two drinks lie in one stack or in
    // two.
    const Json effect = shippedItem(slot.item.id).value("effect", Json::object());
    if (effect.value("recoverEnergy", 0) > 0) drinks += slot.item.count;
    if (effect.value("attract", 0) > 0) horns += slot.item.count;
  }
  EXPECT_EQ(drinks, 2);
  EXPECT_EQ(horns, 1);
  // What a new character wears obeys the server's own equipment rule at level 1.
  const auto resaved = client().post("/inventory", loaded->body, token);
  ASSERT_TRUE(resaved);
  EXPECT_EQ(resaved->status, 200) << resaved->body;
}

}  // namespace
}  // namespace gloomward::test
