#pragma once

#include <string>

#include "model/ItemDetails.h"

namespace gloomward {

// Where the rules find the catalogue entry of an item instance: the client fills it with the
// catalogue it downloaded, the server with its content.
class ItemCatalogue {
 public:
  virtual ~ItemCatalogue() = default;
  // The entry whose id is exactly `id`. Throws std::out_of_range "Item not found. id=" + id
  // when there is none.
  virtual const ItemDetails& GetItemDetailById(const std::string& id) const = 0;
};

}  // namespace gloomward
