#pragma once

#include <functional>
#include <optional>

#include "model/Inventory.h"

namespace gloomward {

// The character's inventory: the single in-memory copy of the server's record, from its load
// at start-up until logout. Screens share its slots and items by reference.
class InventoryRepository {
 public:
  // GET "/inventory"; holds the answer as the inventory and calls `done`.
  static void LoadInventory(std::function<void()> done);
  // Holds `answer` as the inventory.
  static void StoreInventory(Inventory answer);
  // POST "/inventory" with the whole held inventory, sorted first; nothing without one.
  static void SaveInventory(std::function<void()> success);
  // The held inventory; null before loading and after ClearInventory.
  static Inventory* GetInventory();
  // Forgets the inventory (logout).
  static void ClearInventory();

 private:
  static inline std::optional<Inventory> inventory;
};

}  // namespace gloomward
