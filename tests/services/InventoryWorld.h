/*
 * Adds items to the character fixture: a fixed catalogue, an inventory to fill, and helpers that
 * make entries and place them in slots. put() writes straight into the repository's inventory and
 * sends no event, so a test that needs listeners to notice the change has to trigger the event
 * itself.
 */
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "CharWorld.h"
#include "model/Inventory.h"
#include "model/ItemDetails.h"
#include "repository/InventoryRepository.h"
#include "repository/ItemRepository.h"
#include "services/ItemService.h"

// CharWorld with a small item catalogue, a level-1 character and an empty held inventory.
class InventoryWorld : public CharWorld {
 protected:
  void SetUp() override {
    CharWorld::SetUp();
    // great-axe and axe share the type axe, but just the first is 2h. war-helm has the type of
    // helmet with tier 2 and rarity 7.
    gloomward::ItemRepository::StoreItems({
        entry("sword", {"swo"}),
        entry("sword-b", {"swo"}),
        entry("great-axe", {"axe", "2h"}),
        entry("axe", {"axe"}),
        entry("dagger", {"dag"}),
        entry("shield", {"shi"}),
        entry("helmet", {"hel"}),
        entry("ring", {"rin"}),
        entry("staff", {"sta", "2h"}),
        entry("bow", {"bow", "2h"}),
        entry("drink", {"foo", "foo"}, true),
        entry("mat1", {"mat"}, true),
        entry("war-helm", {"hel"}, false, 2, 7),
    });
    load(hero());
    gloomward::InventoryRepository::StoreInventory(gloomward::Inventory{});
  }

  // Undoes SetUp in reverse, the base last.
  void TearDown() override {
    gloomward::InventoryRepository::ClearInventory();
    CharWorld::TearDown();
  }

  static gloomward::ItemDetails entry(std::string id, std::vector<std::string> types, bool groupable = false,
                                      int32_t tier = 1, int32_t rarity = 1) {
    gloomward::ItemDetails details;
    details.id = std::move(id);
    details.type = std::move(types);
    details.groupable = groupable;
    details.tier = tier;
    details.r = rarity;
    return details;
  }

  // primary is the item's bonus text, such as "dmg-10".
  static gloomward::ItemInventory instance(std::string id, std::string primary = "", int32_t count = 1) {
    gloomward::ItemInventory item;
    item.id = std::move(id);
    item.p = std::move(primary);
    item.count = count;
    return item;
  }

  // Dereferences without a check, so it needs the inventory that SetUp stores.
  static gloomward::Inventory& inventory() { return *gloomward::InventoryRepository::GetInventory(); }

  // The slot name decides between body and slots. The item is appended without looking for one
  // already there, so a second put to the same slot leaves two entries.
  static void put(const std::string& slot, gloomward::ItemInventory item) {
    auto& list = gloomward::ItemService::IsBody(slot) ? inventory().body : inventory().slots;
    list.push_back(gloomward::Slot{slot, std::move(item)});
  }
};
