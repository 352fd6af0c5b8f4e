#include "server/game/PublicViews.h"
#include "server/http/Responses.h"
#include "server/http/Router.h"
#include "server/routes/Routes.h"
#include "server/storage/Store.h"

namespace gloomward::server {

void addCharacterRoutes(Router& router, const ServerContext& context) {
  // An account without a character gets the empty object {}: it reads as a record with no id,
  // which the client takes for "no character" and sends the player to character creation.
  router.add(Method::Get, Access::Player, "/chars", [&context](const Call& call, httplib::Response& response) {
    const auto character = context.store.findCharacterOfAccount(call.accountId);
    sendJson(response, character ? Json(character->record) : Json::object());
  });

  router.add(Method::Get, Access::Player, "/chars/:id", [&context](const Call& call, httplib::Response& response) {
    const std::string& id = call.params[0];
    const auto character = context.store.findCharacter(id);
    if (!character) throw HttpRefusal(404, "Character not found. id=" + id);
    sendJson(response, publicValues(*character));
  });
}

}  // namespace gloomward::server
