#pragma once

#include <functional>

namespace gloomward {

// What the server is known to hold of the inventory: the screens that rearrange it locally
// send it back only when it differs, and requests that name slots (a sale, a use) first make
// the server's slots the ones the player sees.
class InventorySync {
 public:
  // The held inventory is what the server holds (a screen opened, the server confirmed).
  static void Snapshot();
  // True when the held inventory differs from the last snapshot.
  static bool IsChanged();
  // POST "/inventory" when changed, then a new snapshot and `then`; at once when unchanged.
  static void SaveIfChanged(std::function<void()> then);
};

}  // namespace gloomward
