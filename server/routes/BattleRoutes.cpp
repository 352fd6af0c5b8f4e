/*
 * Registers the route that claims a won fight: the three path parts become the claim, the body
 * becomes the fight's record, and grantWin() turns both, with the caller's account, into the
 * answer.
 */
#include "model/Json.h"
#include "server/battle/WinCheck.h"
#include "server/http/JsonBody.h"
#include "server/http/Responses.h"
#include "server/http/Router.h"
#include "server/routes/Routes.h"

namespace gloomward::server {

void addBattleRoutes(Router& router, const ServerContext& context) {
  router.add(Method::Post, Access::Player, "/battle/win/:hash/:monster/:difficulty",
             [&context](const Call& call, HttpResponse& response) {
               // The indexes follow the order of the path: hash, monster, difficulty.
               const WinClaim claim = readWinClaim(call.params[0], call.params[1], call.params[2]);
               const auto record = readBody<FightRecord>(call.request.body, "the fight's record (FightRecord)");
               sendJson(response, grantWin(context, call.accountId, claim, record));
             });
}

}  // namespace gloomward::server
