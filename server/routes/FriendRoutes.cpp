/*
 * Registers the route that lists a player's friends. The account leads to its character first,
 * since friends are looked up by character id; an account without a character is refused, and a
 * character without friends gets an empty list.
 */
#include "model/Json.h"
#include "model/Wrapper.h"
#include "server/game/PublicViews.h"
#include "server/http/Responses.h"
#include "server/http/Router.h"
#include "server/routes/PlayerCharacter.h"
#include "server/routes/Routes.h"

namespace gloomward::server {

void addFriendRoutes(Router& router, const ServerContext& context) {
  router.add(Method::Get, Access::Player, "/friends-list", [&context](const Call& call, HttpResponse& response) {
    const StoredCharacter player = requirePlayerCharacter(context.store, call.accountId);
    Wrapper<Friend> list;
    for (const auto& entry : context.store.friendsOf(player.record.id)) list.items.push_back(friendView(entry));
    sendJson(response, list);
  });
}

}  // namespace gloomward::server
