#include "server/catalogue/Catalogue.h"
#include "server/game/InventoryRearrangement.h"
#include "server/game/ItemConsumption.h"
#include "server/http/JsonBody.h"
#include "server/http/Responses.h"
#include "server/http/Router.h"
#include "server/routes/PlayerCharacter.h"
#include "server/routes/Routes.h"
#include "server/routes/RuleRefusal.h"

namespace gloomward::server {

void addInventoryRoutes(Router& router, const ServerContext& context) {
  router.add(Method::Get, Access::Player, "/inventory", [&context](const Call& call, httplib::Response& response) {
    sendJson(response, requirePlayerCharacter(context.store, call.accountId).inventory);
  });

  // The server owns the items: a saved inventory may only move what it holds.
  router.add(Method::Post, Access::Player, "/inventory", [&context](const Call& call, httplib::Response& response) {
    const auto proposed = readBody<Inventory>(call.request.body, "an inventory (Inventory)");
    changePlayerCharacter(context.store, call.accountId, [&](StoredCharacter& character) {
      refuseBrokenRule([&] { checkRearrangement(character.inventory, proposed, character.record, context.catalogue); });
      character.inventory = proposed;
    });
    response.status = 200;
  });

  router.add(Method::Post, Access::Player, "/item/consume/:id", [&context](const Call& call, httplib::Response& response) {
    changeCurrentCharacter(context, call.accountId, [&](StoredCharacter& character, int64_t nowMs) {
      refuseBrokenRule([&] { consumeItem(character, context.catalogue, call.params[0], nowMs); });
    });
    response.status = 200;
  });
}

}  // namespace gloomward::server
