#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "model/ItemDetails.h"
#include "rules/ItemCatalogue.h"

namespace gloomward {

// The item catalogue, loaded once at start-up; nothing in it changes afterwards.
class ItemRepository {
 public:
  // GET "/item"; stores the list and calls `done`.
  static void LoadItems(std::function<void()> done);
  // Keeps the list as the catalogue and logs the number of entries.
  static void StoreItems(std::vector<ItemDetails> list);
  // Throws std::runtime_error "Items not loaded." before the catalogue is held.
  static const std::vector<ItemDetails>& GetItems();
  // An empty catalogue counts as loaded.
  static bool IsItemsLoaded();
  // The first entry with exactly this id. Throws std::out_of_range "Item not found. id=" + id,
  // or as GetItems before the catalogue is held.
  static const ItemDetails& GetItemDetailById(const std::string& id);
  // The held catalogue as the rules read it; its lookups throw as GetItemDetailById.
  static const ItemCatalogue& GetCatalogue();
  // POST "/item/consume/" + id + "?slot=" + slot id: the server uses one piece of the item
  // from that numbered slot, the same stack the client takes it from.
  static void ConsumeItem(std::function<void()> success, const std::string& itemId, const std::string& slotId);

 private:
  static inline std::optional<std::vector<ItemDetails>> items;
};

}  // namespace gloomward
