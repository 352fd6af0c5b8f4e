#include "server/catalogue/Catalogue.h"
#include "server/game/ItemSale.h"
#include "server/game/SlotRows.h"
#include "server/http/Router.h"
#include "server/routes/PlayerCharacter.h"
#include "server/routes/Routes.h"
#include "server/routes/RuleRefusal.h"

namespace gloomward::server {

void addShopRoutes(Router& router, const ServerContext& context) {
  router.add(Method::Post, Access::Player, "/shop/buy/slot", [&context](const Call& call, HttpResponse& response) {
    changeCurrentCharacter(context, call.accountId, [&](StoredCharacter& character, int64_t) {
      refuseBrokenRule([&] { buySlotRow(character.record, context.catalogue.params); });
    });
    response.status = 200;
  });

  // One piece of the item in that slot, at the price the server keeps on the instance; the
  // item and the gold change in one transaction, so a repeated request finds the slot emptier.
  router.add(Method::Post, Access::Player, "/shop/sell/:slot", [&context](const Call& call, HttpResponse& response) {
    changePlayerCharacter(context.store, call.accountId, [&](StoredCharacter& character) {
      refuseBrokenRule([&] { sellItem(character, call.params[0]); });
    });
    response.status = 200;
  });
}

}  // namespace gloomward::server
