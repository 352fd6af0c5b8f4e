/*
 * Answers the two public start-up endpoints, the game's parameters and the server's time. The
 * parameters are copied, given the app version and turned into JSON once at registration, so later
 * changes to `context` do not show; the time is read anew for each request.
 */
#include "model/GameParams.h"
#include "model/Json.h"
#include "server/catalogue/Catalogue.h"
#include "server/http/Responses.h"
#include "server/http/Router.h"
#include "server/routes/Routes.h"
#include "server/util/Clock.h"

namespace gloomward::server {

void addStartRoutes(Router& router, const ServerContext& context) {
  GameParams params = context.catalogue.params;
  params.version = context.appVersion;
  const std::string paramsJson = Json(params).dump();
  // Captured by value, because the local string is gone once this function returns.
  router.add(Method::Get, Access::Public, "/params",
             [paramsJson](const Call&, HttpResponse& response) { sendJsonText(response, paramsJson); });

  // Plain text, not JSON: the server clock in Unix milliseconds.
  router.add(Method::Get, Access::Public, "/time",
             [](const Call&, HttpResponse& response) { sendText(response, 200, std::to_string(unixMillisNow())); });
}

}  // namespace gloomward::server
