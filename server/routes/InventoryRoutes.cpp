/*
 * Registers the routes that read the inventory, save a rearranged one and use up an item. Both
 * writes run their rules inside the change of the stored character, against what it holds at that
 * moment and not against an earlier read.
 */
#include <optional>
#include <string>

#include "rules/Slots.h"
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
namespace {

// The numbered slot a consume request names in "?slot=": the stack the player used, which
// the server takes the piece from too.
std::string consumedSlot(const HttpRequest& request) {
  const int32_t slots = UnlockedSlotCount(ALL_ROWS);
  const auto values = request.queryValues("slot");
  // Exactly one value passes: a missing or repeated "slot" ends up empty, like a text SlotNumber()
  // finds no number in, and all of them get the same refusal.
  const auto number = values.size() == 1 ? SlotNumber(values.front()) : std::nullopt;
  // Slots count from 0: with 40 of them, "39" is the last to pass and "40" is refused.
  if (!number || *number >= slots) {
    throw HttpRefusal(400, "The item is used from one slot: expected ?slot= once, with a slot number \"0\" to \"" +
                               std::to_string(slots - 1) + "\".");
  }
  // Made anew from the parsed number, so consumeItem() gets a plain decimal text and not the
  // client's own spelling.
  return std::to_string(*number);
}

}  // namespace

void addInventoryRoutes(Router& router, const ServerContext& context) {
  router.add(Method::Get, Access::Player, "/inventory", [&context](const Call& call, HttpResponse& response) {
    sendJson(response, requirePlayerCharacter(context.store, call.accountId).inventory);
  });

  // The server owns the items: a saved inventory may only move what it holds.
  router.add(Method::Post, Access::Player, "/inventory", [&context](const Call& call, HttpResponse& response) {
    const auto proposed = readBody<Inventory>(call.request.body, "an inventory (Inventory)");
    // This is the change without caught-up counters: moving items needs no clock, while consuming
    // one below is handed the current time.
    changePlayerCharacter(context.store, call.accountId, [&](StoredCharacter& character) {
      refuseBrokenRule([&] { checkRearrangement(character.inventory, proposed, character.record, context.catalogue); });
      character.inventory = proposed;
    });
    response.status = 200;
  });

  router.add(Method::Post, Access::Player, "/item/consume/:id", [&context](const Call& call, HttpResponse& response) {
    const std::string slot = consumedSlot(call.request);
    changeCurrentCharacter(context, call.accountId, [&](StoredCharacter& character, int64_t nowMs) {
      refuseBrokenRule([&] { consumeItem(character, context.catalogue, call.params[0], slot, nowMs); });
    });
    response.status = 200;
  });
}

}  // namespace gloomward::server
