#include "model/Auth.h"
#include "server/auth/PasswordHasher.h"
#include "server/auth/TokenService.h"
#include "server/http/JsonBody.h"
#include "server/http/Router.h"
#include "server/routes/Routes.h"
#include "server/storage/Store.h"
#include "server/util/Clock.h"

namespace gloomward::server {

void addAuthRoutes(Router& router, const ServerContext& context) {
  router.add(Method::Post, Access::Public, "/auth", [&context](const Call& call, httplib::Response& response) {
    const auto request = readBody<RequestAuth>(call.request.body, "a login (RequestAuth)");
    if (request.email.empty() || request.password.empty()) {
      throw HttpRefusal(400, "A login needs the fields \"email\" and \"password\".");
    }
    const auto account = context.store.findAccountByEmail(request.email);
    // One answer for an unknown address and a wrong password: no one learns who plays.
    if (!account || !verifyPassword(account->passwordHash, request.password)) {
      throw HttpRefusal(401, "Wrong e-mail or password.");
    }
    AuthResponse answer;
    answer.jwt = context.tokens.issue(account->id, unixSecondsNow());
    if (const auto character = context.store.findCharacterOfAccount(account->id)) {
      answer.chars.push_back(character->record.id);
    }
    sendJson(response, answer);
  });
}

}  // namespace gloomward::server
