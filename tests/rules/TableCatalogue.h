/*
 * Keeps the given entries in a list and finds them by a linear search, so the first of two equal
 * ids wins. The list does not change after construction, so a returned reference holds as long as
 * the catalogue; an unknown id throws.
 */
#pragma once

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "model/ItemDetails.h"
#include "rules/ItemCatalogue.h"

// A small item catalogue for tests of rules/ alone: entries by id and type codes.
class TableCatalogue : public gloomward::ItemCatalogue {
 public:
  TableCatalogue(std::initializer_list<std::pair<std::string, std::vector<std::string>>> entries) {
    for (const auto& [id, types] : entries) {
      gloomward::ItemDetails item;
      item.id = id;
      item.type = types;
      items_.push_back(std::move(item));
    }
  }

  const gloomward::ItemDetails& GetItemDetailById(const std::string& id) const override {
    for (const auto& item : items_)
      if (item.id == id) return item;
    throw std::out_of_range("Item not found. id=" + id);
  }

 private:
  std::vector<gloomward::ItemDetails> items_;
};
