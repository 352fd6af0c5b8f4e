#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/Inventory.h"
#include "model/JsonFwd.h"
#include "model/PlayerChar.h"
#include "model/Price.h"

namespace gloomward {

// One offer of an item for gold between two players.
struct Negotiation {
  std::string id;
  Slot item;  // the offered item
  CharValues receiver;
  int32_t price = 0;  // gold asked
  Price openPrice;    // opening fee paid by the sender
  CharValues sender;
  std::string status;    // "waiting", "accepted", "rejected", "expired"
  std::string creation;  // when the offer was made, UTC, ISO 8601 ("2020-03-14T09:26:53Z")
};

// Opening fees and price floors by item rarity: index r - 1 for rarity r.
struct NegotiationDetails {
  std::vector<Price> openPrice;
  std::vector<int32_t> minimumPrice;  // gold
};

// JSON mappings, defined in model/Negotiation.cpp.
void to_json(Json& json, const Negotiation& record);
void from_json(const Json& json, Negotiation& record);
void to_json(Json& json, const NegotiationDetails& record);
void from_json(const Json& json, NegotiationDetails& record);

}  // namespace gloomward
