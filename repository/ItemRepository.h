#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "model/ItemDetails.h"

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
  // POST "/item/consume/" + id: the server uses one piece of the first stack of that item.
  static void ConsumeItem(std::function<void()> success, const std::string& itemId);

 private:
  static inline std::optional<std::vector<ItemDetails>> items;
};

}  // namespace gloomward
