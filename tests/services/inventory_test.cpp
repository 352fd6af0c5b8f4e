/*
 * Exercises the inventory through its free functions and through InventoryService: counting and
 * filling slots, deciding which item fits which cell, stacking, swapping, summing attributes and
 * sorting. A test places items with put and instance, calls an operation, and reads the entries,
 * the character or the open dialog. Entries are keyed by text ids, with body codes such as han1
 * kept apart from numbered cells. The last two tests pass in a recording of the screen cells, so
 * that changes to data and to pictures are checked together.
 */
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

#include "InventoryWorld.h"
#include "services/CharService.h"
#include "services/InventoryQueries.h"
#include "services/InventoryService.h"
#include "services/ItemInstance.h"

using gloomward::InventoryService;

namespace {

std::vector<std::string> ids(const std::vector<gloomward::Slot>& slots) {
  std::vector<std::string> list;
  for (const auto& slot : slots) list.push_back(slot.i);
  return list;
}

}  // namespace

TEST_F(InventoryWorld, freeSlotsCountEveryNumberedEntryAndGrowWithRows) {
  EXPECT_EQ(gloomward::GetSlotCount(), 18);
  EXPECT_EQ(gloomward::FindFirstFreeSlot(inventory()), "0");
  put("0", instance("sword"));
  put("2", instance("axe"));
  EXPECT_EQ(gloomward::FindFirstFreeSlot(inventory()), "1");
  put("500", instance("helmet"));  // waiting at the blacksmith still takes room
  EXPECT_EQ(gloomward::CountFreeSlot(inventory()), 15);

  // Two bought rows add 12 slots, six per row, and the three entries still take their share: 30 -
  // 3 = 27. The change goes through the reference to the loaded character; on a copy it would be
  // lost.
  gloomward::CharService::GetPlayerChar().shop.slot = 2;
  EXPECT_EQ(gloomward::GetSlotCount(), 30);
  EXPECT_EQ(gloomward::CountFreeSlot(inventory()), 27);
}

TEST_F(InventoryWorld, aFullBackpackRefusesAnotherItemAndTheFreeSlotCheckTellsThePlayer) {
  for (int n = 0; n < 18; ++n) put(std::to_string(n), instance("sword"));
  EXPECT_FALSE(gloomward::FindFirstFreeSlot(inventory()));
  try {
    gloomward::AddItemOnFirstFreeSlot(inventory(), instance("axe"));
    FAIL() << "a full backpack took an item";
  } catch (const std::runtime_error& error) {
    EXPECT_STREQ(error.what(), "There are not slots free.");
  }
  // There are two styles of refusal: AddItemOnFirstFreeSlot throws, while HasFreeSlot opens a
  // dialog and returns false.
  EXPECT_FALSE(InventoryService::HasFreeSlot(1));
  EXPECT_EQ(dialogTitle(), gloomward::MultilanguageRepository::GetValue("no_free_slots"));

  gloomward::RemoveItem(inventory(), "7");
  EXPECT_EQ(gloomward::AddItemOnFirstFreeSlot(inventory(), instance("axe")), 7);
}

struct Placement {
  std::string item;
  std::string cell;
  std::string hand1;  // what "han1" holds first, empty for nothing
  bool allowed;
  std::string dialogKey;  // title key of the refusal dialog, empty for none
};

class PlacementRule : public InventoryWorld, public ::testing::WithParamInterface<Placement> {};

TEST_P(PlacementRule, decidesAndSaysWhy) {
  const Placement& c = GetParam();
  if (!c.hand1.empty()) put("han1", instance(c.hand1));
  gloomward::ItemInventory item = instance(c.item);
  item.needIdentify = c.item == "helmet" && c.cell != "hel";  // the unknown helmet cases
  EXPECT_EQ(InventoryService::IsItemAndSlotValid(item, c.cell), c.allowed) << c.item << " into " << c.cell;
  const std::string title = dialogTitle();
  if (c.dialogKey.empty()) {
    EXPECT_EQ(title, "");
  } else if (c.dialogKey == "Ops") {
    EXPECT_EQ(title, "Ops");
  } else {
    EXPECT_EQ(title, gloomward::MultilanguageRepository::GetValue(c.dialogKey));
  }
}

// A wrong kind of body slot or a clash between the hands is refused without a dialog, while a
// missing level, an unidentified item, an identified one in 520 and a drink in 510 come with a
// title. The numbered cells differ for the unidentified helmet: 500 refuses it, 510 and 520 take
// it.
INSTANTIATE_TEST_SUITE_P(
    Cells, PlacementRule,
    ::testing::Values(Placement{"great-axe", "han2", "dagger", false, ""},  // two-handed beside a dagger
                      Placement{"dagger", "han2", "great-axe", false, ""},  // a dagger beside a two-handed axe
                      Placement{"dagger", "han2", "axe", true, ""}, Placement{"shield", "han2", "sword", true, ""},
                      Placement{"ring", "rin1", "", true, ""}, Placement{"ring", "rin2", "", true, ""},
                      Placement{"ring", "nec", "", false, ""},
                      Placement{"sword", "hel", "", false, ""},                 // a weapon fits no other body slot
                      Placement{"war-helm", "hel", "", false, "lvl_required"},  // level 25 needed at level 1
                      Placement{"helmet", "han1", "", false, "identify_item"},  // unknown items are never worn
                      Placement{"helmet", "500", "", false, "identify_item"}, Placement{"helmet", "510", "", true, ""},
                      Placement{"helmet", "520", "", true, ""}, Placement{"sword", "520", "", false, "identified"},
                      Placement{"drink", "510", "", false, "Ops"}, Placement{"drink", "17", "", true, ""},
                      Placement{"great-axe", "42", "", true, ""}));

TEST_F(InventoryWorld, aTwoHandedWeaponMovesFromOneHandToTheOther) {
  put("han1", instance("great-axe"));
  // The reference leads to the entry in han1 itself, so the rule is asked about the held axe and
  // not about an equal one built anew, which the last line shows to be refused.
  const gloomward::ItemInventory& held = gloomward::GetSlotBody(inventory(), "han1")->item;
  EXPECT_TRUE(InventoryService::IsItemAndSlotValid(held, "han2"));
  EXPECT_FALSE(InventoryService::IsItemAndSlotValid(instance("great-axe"), "han2"));  // another one
}

TEST_F(InventoryWorld, anItemAtTheHighestImprovementStaysOutOfTheImproveSlot) {
  gloomward::ItemInventory sword = instance("sword", "dmg-10");
  sword.lv = 5;
  EXPECT_FALSE(InventoryService::IsItemAndSlotValid(sword, "500"));
  EXPECT_EQ(dialogTitle(), gloomward::MultilanguageRepository::GetValue("max_lvl"));
  // One level below the limit of 5 is still accepted. Nothing has closed the dialog of the
  // refusal, so just the return value is checked from here.
  sword.lv = 4;
  EXPECT_TRUE(InventoryService::IsItemAndSlotValid(sword, "500"));
}

TEST_F(InventoryWorld, removingPiecesKeepsTheRestOrTheWholeStackGoes) {
  struct Case {
    int32_t count, take, left;  // left 0: the entry is gone
  };
  // Taking 5 from 3 removes the entry instead of leaving a negative count, taking 2 leaves 1, and
  // taking exactly 3 also removes it, so no empty stack stays behind.
  for (const Case c : {Case{3, 5, 0}, Case{3, 2, 1}, Case{3, 3, 0}}) {
    inventory().slots.clear();
    put("4", instance("drink", "", c.count));
    gloomward::RemoveItemOrDecrementCount(inventory(), inventory().slots.front(), c.take);
    const gloomward::Slot* left = gloomward::GetSlotBackpack(inventory(), "4");
    EXPECT_EQ(left ? left->item.count : 0, c.left) << c.count << " minus " << c.take;
  }
}

TEST_F(InventoryWorld, itemsFromTheServerJoinStacksOrTakeTheirSlotAndCurrenciesGoToTheCharacter) {
  put("3", instance("drink", "", 2));
  // The drink joins the stack in cell 3 for 2 + 3 = 5 pieces. Gold, added last, is a currency and
  // becomes 40 gold of the character, which is why no fourth entry is listed below.
  InventoryService::AddOrIncrementItem("3", instance("drink", "", 3));
  InventoryService::AddOrIncrementItem("5", instance("sword"));
  InventoryService::AddOrIncrementItem("5", instance("sword-b"));  // not groupable: a second entry
  InventoryService::AddOrIncrementItem("", instance("gold", "", 40));

  EXPECT_EQ(gloomward::GetSlotBackpack(inventory(), "3")->item.count, 5);
  EXPECT_EQ(ids(inventory().slots), (std::vector<std::string>{"3", "5", "5"}));
  EXPECT_EQ(gloomward::CharService::GetPlayerChar().gold, 40);
}

TEST_F(InventoryWorld, movingAndSwappingKeepEveryItem) {
  put("han1", instance("sword", "dmg-20"));
  put("0", instance("axe", "dmg-7"));
  gloomward::SwapItem(inventory(), "han1", "0");
  EXPECT_EQ(gloomward::GetSlotBody(inventory(), "han1")->item.id, "axe");
  EXPECT_EQ(gloomward::GetSlotBackpack(inventory(), "0")->item.id, "sword");

  gloomward::MoveItem(inventory(), "0", "9");
  gloomward::MoveItem(inventory(), "12", "13");  // nothing there: nothing appears
  EXPECT_EQ(ids(inventory().slots), (std::vector<std::string>{"9"}));
  EXPECT_EQ(ids(inventory().body), (std::vector<std::string>{"han1"}));
}

TEST_F(InventoryWorld, twoWeaponsEachLoseFifteenPercentOfTheirOwnAttack) {
  struct Case {
    std::string hand1, hand2;
    int32_t atk;
  };
  // The loss is taken per weapon and its fraction dropped: 20 * 0.15 = 3 and 13 * 0.15 = 1.95,
  // counted as 1, so 33 becomes 29. A shield in the other hand or a pair of daggers costs nothing,
  // and a single weapon keeps its 20.
  for (const Case& c : {Case{"sword", "sword-b", 33 - 3 - 1}, Case{"sword", "shield", 33}, Case{"dagger", "dagger", 33},
                        Case{"sword", "", 20}}) {
    inventory().body.clear();
    put("han1", instance(c.hand1, "dmg-20"));
    if (!c.hand2.empty()) put("han2", instance(c.hand2, "dmg-13"));
    put("hel", instance("helmet", "def-4"));
    const gloomward::Attr sum = gloomward::GetSumAttrEquiped(inventory());
    EXPECT_EQ(sum.atk, c.atk) << c.hand1 << " + " << c.hand2;
    EXPECT_EQ(sum.def, 4);
  }
}

TEST_F(InventoryWorld, anItemAddsItsPrimaryAtItsLevelAndItsSecondaries) {
  gloomward::ItemInventory sword = instance("sword", "dmg-20");
  // The unknown code must be passed over without an error, while the two known ones are added to
  // the totals. The primary gives 20 + 2 * 2 = 24 at level 2, then 26 once LvUpItem has made it
  // level 3.
  sword.s = {"cri-3", "hp-5", "unknown-9"};
  sword.lv = 2;
  const gloomward::Attr attr = gloomward::RecalculateAttributes(sword);
  EXPECT_EQ(attr.atk, 24);
  EXPECT_EQ(attr.critical, 3);
  EXPECT_EQ(attr.hp, 5);
  gloomward::LvUpItem(sword);
  EXPECT_EQ(gloomward::RecalculateAttributes(sword).atk, 26);
  EXPECT_EQ(gloomward::GetName(sword).substr(gloomward::GetName(sword).size() - 3), " +3");
}

TEST_F(InventoryWorld, sortOrdersSlotIdsAsText) {
  for (const char* code :
       {"rin2", "han1", "nec", "arm", "pau", "hel", "boo", "rin1", "glo", "bel", "han2", "pan", "bra"})
    put(code, instance("ring"));
  // As text, 10 comes before 2 because the first characters decide, so numeric order must not be
  // expected of the stored list after Sort.
  for (const char* number : {"2", "10", "500", "0"}) put(number, instance("sword"));
  gloomward::Sort(inventory());
  EXPECT_EQ(ids(inventory().body), (std::vector<std::string>{"arm", "bel", "boo", "bra", "glo", "han1", "han2", "hel",
                                                             "nec", "pan", "pau", "rin1", "rin2"}));
  EXPECT_EQ(ids(inventory().slots), (std::vector<std::string>{"0", "10", "2", "500"}));
}

TEST_F(InventoryWorld, weaponQueriesReadBothHands) {
  put("han1", instance("dagger"));
  EXPECT_FALSE(gloomward::HasDoubleDagger(inventory()));
  EXPECT_FALSE(gloomward::HasWeaponDoubleHands(inventory()));
  put("han2", instance("dagger"));
  EXPECT_TRUE(gloomward::HasDoubleDagger(inventory()));
  // Two daggers count as both hands armed, yet one dagger with a shield further down does not.
  EXPECT_TRUE(gloomward::HasWeaponDoubleHands(inventory()));
  gloomward::RemoveItem(inventory(), "han2");
  put("han2", instance("shield"));
  EXPECT_TRUE(gloomward::HasShield(inventory()));
  EXPECT_FALSE(gloomward::HasWeaponDoubleHands(inventory()));
  EXPECT_FALSE(gloomward::HasBow(inventory()));
}

TEST_F(InventoryWorld, withoutAnInventoryTheConnectionDialogShowsAndTheOperationStops) {
  gloomward::InventoryRepository::ClearInventory();
  // The dialog opens before the exception leaves, so the caller stops and the player still learns
  // the reason.
  EXPECT_THROW(InventoryService::GetInventory(), std::logic_error);
  EXPECT_EQ(dialogTitle(), gloomward::MultilanguageRepository::GetValue("connection_error"));
}

namespace {

// The numbered cells of a backpack screen, as pictures shown and taken away.
struct RecordedCells : gloomward::BackpackCells {
  std::vector<std::string> calls;
  void ShowItem(int32_t slot, const gloomward::ItemInventory& item) override {
    calls.push_back("show " + std::to_string(slot) + " " + item.id);
  }
  void RemoveItemPicture(int32_t slot) override { calls.push_back("remove " + std::to_string(slot)); }
};

}  // namespace

TEST_F(InventoryWorld, theIdentifiedItemComesBackToTheFirstFreeCell) {
  RecordedCells cells;
  // Nothing lies in 520 yet: -1 is returned and no picture changes, as the single recorded call
  // further down confirms.
  EXPECT_EQ(InventoryService::MoveItemToFirstEmptySlot(cells, "520"), -1);
  put("0", instance("sword"));
  put("520", instance("helmet"));
  EXPECT_EQ(InventoryService::MoveItemToFirstEmptySlot(cells, "520"), 1);
  EXPECT_EQ(cells.calls, (std::vector<std::string>{"show 1 helmet"}));
  EXPECT_EQ(gloomward::GetSlotBackpack(inventory(), "520"), nullptr);

  // Cells 0 and 1 are taken already, so filling 2 to 17 uses up the 18 slots.
  for (int n = 2; n < 18; ++n) put(std::to_string(n), instance("axe"));
  put("520", instance("ring"));
  // The free cell has to be found before the item leaves 520, or the failure would lose it.
  EXPECT_THROW(InventoryService::MoveItemToFirstEmptySlot(cells, "520"), std::runtime_error);
  EXPECT_NE(gloomward::GetSlotBackpack(inventory(), "520"), nullptr) << "a full backpack keeps the item waiting";
}

TEST_F(InventoryWorld, piecesTakenByIdLeaveTheCellOnlyWhenTheStackIsGone) {
  RecordedCells cells;
  put("6", instance("drink", "", 3));
  // Taking 0 changes nothing and taking 2 of 3 leaves one piece, so the picture stays. Taking 4
  // from the last piece empties the cell, and the picture goes with the entry.
  InventoryService::RemoveItemCount(cells, "drink", 0);
  InventoryService::RemoveItemCount(cells, "drink", 2);
  EXPECT_TRUE(cells.calls.empty());
  EXPECT_EQ(gloomward::GetSlotBackpack(inventory(), "6")->item.count, 1);
  InventoryService::RemoveItemCount(cells, "drink", 4);
  EXPECT_EQ(cells.calls, (std::vector<std::string>{"remove 6"}));
  EXPECT_EQ(gloomward::GetSlotBackpack(inventory(), "6"), nullptr);
}
