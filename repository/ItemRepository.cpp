/*
 * Keeps the item catalogue in an optional, so an empty answer counts as loaded while no answer
 * does not. The lookups go through GetItems, which throws until StoreItems has run; LoadItems
 * stores before it calls `done`, so `done` may read at once.
 */
#include "repository/ItemRepository.h"

#include <stdexcept>
#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "net/None.h"
#include "net/PathParam.h"
#include "net/Repository.h"

namespace gloomward {

void ItemRepository::LoadItems(std::function<void()> done) {
  Repository<ItemDetails>().GetList("/item", [done = std::move(done)](std::vector<ItemDetails> list) {
    StoreItems(std::move(list));
    if (done) done();
  });
}

void ItemRepository::StoreItems(std::vector<ItemDetails> list) {
  // The size is read before the move, which takes the entries out of `list`.
  engine::Log::info("Items loaded. count=" + std::to_string(list.size()));
  items = std::move(list);
}

const std::vector<ItemDetails>& ItemRepository::GetItems() {
  if (!items) throw std::runtime_error("Items not loaded.");
  return *items;
}

bool ItemRepository::IsItemsLoaded() { return items.has_value(); }

const ItemDetails& ItemRepository::GetItemDetailById(const std::string& id) {
  for (const ItemDetails& item : GetItems())
    if (item.id == id) return item;
  throw std::out_of_range("Item not found. id=" + id);
}

const ItemCatalogue& ItemRepository::GetCatalogue() {
  // An adapter without state: its lookup goes to the static repository, so the one shared instance
  // also sees a catalogue stored later.
  class Held : public ItemCatalogue {
   public:
    const ItemDetails& GetItemDetailById(const std::string& id) const override {
      return ItemRepository::GetItemDetailById(id);
    }
  };
  static const Held held;
  return held;
}

void ItemRepository::ConsumeItem(std::function<void()> success, const std::string& itemId, const std::string& slotId) {
  Repository<None>().Post("/item/consume/" + pathParam(itemId) + "?slot=" + pathParam(slotId),
                          Repository<None>::OnDone(std::move(success)));
}

}  // namespace gloomward
