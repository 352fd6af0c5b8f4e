#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/Inventory.h"
#include "model/JsonRecord.h"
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

GLOOMWARD_JSON_RECORD(Negotiation, id, item, receiver, price, openPrice, sender, status, creation)
GLOOMWARD_JSON_RECORD(NegotiationDetails, openPrice, minimumPrice)

}  // namespace gloomward
