/*
 * Runs each placement case through both sides of the game and compares the two answers with the
 * expected one. A case is written to the stored player, loaded as the client and put to the
 * client's rule; the same move is then made on a copy of the inventory and posted, and the
 * server's status is its verdict. The client judges a move before it happens while the server sees
 * only the result, so the rule has to hold in both forms. Cases share the stored player and the
 * client's repositories, which is why the loop ends by clearing the latter.
 */
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

#include "Across.h"
#include "repository/CharRepository.h"
#include "repository/InventoryRepository.h"
#include "rules/BodySlots.h"
#include "rules/InventorySlots.h"
#include "services/InventoryService.h"

using namespace gloomward;

namespace {

// An item of the shipped catalogue, as its instances are stored.
ItemInventory item(const std::string& id, bool needIdentify = false) { return {id, 10, "", {}, 0, 1, needIdentify}; }

struct PlacementCase {
  const char* what;
  std::vector<Slot> held;  // the item to place lies in `from`
  std::string from;
  std::string to;
  int32_t exp;  // of the character: level 2 up to 110, level 3 from 111
  bool allowed;
};

// Most refusals have an allowed neighbour that differs in one respect, such as the epic dagger at
// 110 and at 111 experience. The hammer that changes hands must not conflict with itself, and the
// one put in backpack slot 5 must not conflict with the dagger in hand.
const std::vector<PlacementCase> CASES = {
    {"a sword in an empty hand", {{"0", item("swo-iron")}}, "0", "han1", 0, true},
    {"a sword beside a dagger", {{"0", item("swo-iron")}, {"han1", item("dag-bone")}}, "0", "han2", 0, true},
    {"a shield beside a sword", {{"0", item("shi-plank")}, {"han1", item("swo-iron")}}, "0", "han2", 0, true},
    {"a two-handed hammer beside a dagger",
     {{"0", item("ham-mallet")}, {"han2", item("dag-bone")}},
     "0",
     "han1",
     0,
     false},
    {"a dagger beside a two-handed hammer",
     {{"0", item("dag-bone")}, {"han1", item("ham-mallet")}},
     "0",
     "han2",
     0,
     false},
    {"a dagger beside a one-handed axe", {{"0", item("dag-bone")}, {"han1", item("axe-wood")}}, "0", "han2", 0, true},
    {"a two-handed bow in an empty hand", {{"0", item("bow-short")}}, "0", "han2", 0, true},
    {"a two-handed hammer from one hand to the other", {{"han1", item("ham-mallet")}}, "han1", "han2", 0, true},
    {"a ring in the first ring slot", {{"0", item("rin-tin")}}, "0", "rin1", 0, true},
    {"a ring in the second ring slot", {{"0", item("rin-tin")}}, "0", "rin2", 0, true},
    {"a helmet on the head", {{"0", item("hel-leather")}}, "0", "hel", 0, true},
    {"a helmet as armour", {{"0", item("hel-leather")}}, "0", "arm", 0, false},
    {"a helmet in a hand", {{"0", item("hel-leather")}}, "0", "han1", 0, false},
    {"a sword on the head", {{"0", item("swo-iron")}}, "0", "hel", 0, false},
    {"a drink on the head", {{"0", item("energy")}}, "0", "hel", 0, false},
    {"an epic dagger one point of experience short of level 3", {{"0", item("dag-viper")}}, "0", "han1", 110, false},
    {"an epic dagger at level 3", {{"0", item("dag-viper")}}, "0", "han1", 111, true},
    {"an unidentified sword", {{"0", item("swo-iron", true)}}, "0", "han1", 0, false},
    {"anything in a backpack slot", {{"0", item("ham-mallet")}, {"han1", item("dag-bone")}}, "0", "5", 0, true},
};

Inventory holding(const std::vector<Slot>& slots) {
  Inventory inventory;
  for (const Slot& slot : slots) AddItem(inventory, slot.item, slot.i);
  return inventory;
}

}  // namespace

// The client asks the placement rule before it moves an item; the server judges the inventory
// saved afterwards. For every case both give the same answer.
TEST_F(Across, theClientsPlacementAndTheServersSavedInventoryAgree) {
  for (const PlacementCase& c : CASES) {
    // Both rows are written before the client loads, so that it judges the same character and
    // items as the server.
    rows().setField(PLAYER, "exp", c.exp);
    rows().setInventory(PLAYER, holding(c.held));
    loadAsClient();

    Inventory& held = InventoryService::GetInventory();
    const Slot* source = IsBodyCode(c.from) ? GetSlotBody(held, c.from) : GetSlotBackpack(held, c.from);
    ASSERT_NE(source, nullptr) << c.what;
    const bool clientAllows = InventoryService::IsItemAndSlotValid(source->item, c.to);

    // The move is made on a copy, because `source` points into the held inventory and the client's
    // own state should stay as loaded.
    Inventory moved = held;
    MoveItem(moved, c.from, c.to);
    const auto saved = post("/inventory", moved);
    ASSERT_TRUE(saved) << c.what;
    const bool serverAllows = saved->status == 200;

    EXPECT_EQ(clientAllows, c.allowed) << c.what;
    EXPECT_EQ(serverAllows, c.allowed) << c.what << ": " << saved->body;
    // The next case loads a different character and inventory, so nothing of this one may remain
    // on the client.
    InventoryRepository::ClearInventory();
    CharRepository::ClearPlayerChar();
  }
}
