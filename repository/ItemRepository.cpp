#include "repository/ItemRepository.h"

#include <stdexcept>
#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "net/Repository.h"

namespace gloomward {

void ItemRepository::LoadItems(std::function<void()> done) {
  Repository<ItemDetails>().GetList("/item", [done = std::move(done)](std::vector<ItemDetails> list) {
    engine::Log::info("Items loaded. count=" + std::to_string(list.size()));
    items = std::move(list);
    if (done) done();
  });
}

const std::vector<ItemDetails>& ItemRepository::GetItems() {
  if (!items) throw std::runtime_error("Items not loaded.");
  return *items;
}

bool ItemRepository::IsItemsLoaded() { return items.has_value(); }

}  // namespace gloomward
