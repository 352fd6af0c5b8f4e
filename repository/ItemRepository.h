#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "model/ItemDetails.h"

namespace gloomward {

// The item catalogue, loaded once at start-up; nothing in it changes afterwards.
class ItemRepository {
 public:
  // GET "/item"; logs the number of entries, keeps the list and calls `done`.
  static void LoadItems(std::function<void()> done);
  // Throws std::runtime_error "Items not loaded." before the catalogue is held.
  static const std::vector<ItemDetails>& GetItems();
  // An empty catalogue counts as loaded.
  static bool IsItemsLoaded();

 private:
  static inline std::optional<std::vector<ItemDetails>> items;
};

}  // namespace gloomward
