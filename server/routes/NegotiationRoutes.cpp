/*
 * Registers two routes: the fixed negotiation details, dumped to text once at registration, and
 * the list of negotiations of the player's character. A stored negotiation names its two parties
 * by id, and the list replaces each id with that character's public values.
 */
#include "model/Json.h"
#include "model/Negotiation.h"
#include "model/Wrapper.h"
#include "server/catalogue/Catalogue.h"
#include "server/game/PublicViews.h"
#include "server/http/Responses.h"
#include "server/http/Router.h"
#include "server/routes/PlayerCharacter.h"
#include "server/routes/Routes.h"

namespace gloomward::server {
namespace {

// A party that has left the game since is shown by its id alone.
CharValues partyValues(Store& store, const std::string& characterId) {
  if (const auto character = store.findCharacter(characterId)) return publicValues(*character);
  CharValues gone;
  gone.id = characterId;
  return gone;
}

Negotiation negotiationView(Store& store, const StoredNegotiation& stored) {
  // Filled by position: the receiver stands before the price, the sender after the open price.
  // Both have the same type, so swapping them would still compile and show the parties reversed.
  return {stored.id,
          stored.item,
          partyValues(store, stored.receiverId),
          stored.price,
          stored.openPrice,
          partyValues(store, stored.senderId),
          stored.status,
          isoUtcTime(stored.createdMs)};
}

}  // namespace

void addNegotiationRoutes(Router& router, const ServerContext& context) {
  const std::string detailsJson = Json(context.catalogue.negotiationDetails).dump();
  router.add(Method::Get, Access::Player, "/negotiation/details",
             [detailsJson](const Call&, HttpResponse& response) { sendJsonText(response, detailsJson); });

  router.add(Method::Get, Access::Player, "/negotiation/list", [&context](const Call& call, HttpResponse& response) {
    const StoredCharacter player = requirePlayerCharacter(context.store, call.accountId);
    Wrapper<Negotiation> list;
    // Each entry looks up both of its parties in the store, so a list of 10 makes 20 character
    // lookups.
    for (const auto& stored : context.store.negotiationsOf(player.record.id)) {
      list.items.push_back(negotiationView(context.store, stored));
    }
    sendJson(response, list);
  });
}

}  // namespace gloomward::server
