#pragma once

#include <cstdint>
#include <string>

namespace engine {
class GameObject;
}

namespace gloomward {

struct ItemInventory;

// A reward row: a currency's picture (or the experience label for "exp") and the amount, in
// decimal, added as the last child of `list`.
engine::GameObject& addLootRow(engine::GameObject& list, const std::string& currencyId, int32_t amount);
// A reward row of an item: its picture, its name in its rarity's colour, and the count.
engine::GameObject& addLootRow(engine::GameObject& list, const ItemInventory& item, int32_t count);

}  // namespace gloomward
