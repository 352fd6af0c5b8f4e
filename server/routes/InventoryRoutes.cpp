#include "server/http/Responses.h"
#include "server/http/Router.h"
#include "server/routes/PlayerCharacter.h"
#include "server/routes/Routes.h"

namespace gloomward::server {

void addInventoryRoutes(Router& router, const ServerContext& context) {
  router.add(Method::Get, Access::Player, "/inventory", [&context](const Call& call, httplib::Response& response) {
    sendJson(response, requirePlayerCharacter(context.store, call.accountId).inventory);
  });
}

}  // namespace gloomward::server
