#include "model/Auth.h"
#include "server/auth/DevicePasswords.h"
#include "server/auth/TokenService.h"
#include "server/http/JsonBody.h"
#include "server/http/Router.h"
#include "server/routes/Routes.h"
#include "server/settings/ServerSettings.h"
#include "server/storage/Store.h"
#include "server/util/Clock.h"

namespace gloomward::server {
namespace {

// The client keeps its remembered login and sends it again while the text says this.
constexpr const char* MAINTENANCE_TEXT = "The game is under maintenance. Please try again later.";

}  // namespace

void addAuthRoutes(Router& router, const ServerContext& context) {
  router.add(Method::Post, Access::Public, "/auth", [&context](const Call& call, HttpResponse& response) {
    if (context.settings.maintenance) throw HttpRefusal(503, MAINTENANCE_TEXT);
    const auto request = readBody<RequestAuth>(call.request.body, "a login (RequestAuth)");
    if (request.email.empty() || request.password.empty()) {
      throw HttpRefusal(400, "A login needs the fields \"email\" and \"password\".");
    }
    const auto account = context.store.findAccountByEmail(request.email);
    // One answer, in the same time, for an unknown address, an account not yet verified and a
    // wrong password: no one learns who plays.
    const std::string stored = account ? account->passwordHash : std::string();
    const PasswordCheck check = context.devicePasswords.check(stored, request.password);
    if (!account || check == PasswordCheck::Wrong) throw HttpRefusal(401, "Wrong e-mail or password.");
    if (check == PasswordCheck::RightAgainstOldHash) {
      context.store.replacePasswordHash(account->id, stored, context.devicePasswords.hash(request.password));
    }
    AuthResponse answer;
    answer.jwt = context.tokens.issue(account->id, account->tokenGeneration, unixSecondsNow());
    if (const auto character = context.store.findCharacterOfAccount(account->id)) {
      answer.chars.push_back(character->record.id);
    }
    sendJson(response, answer);
  });
}

}  // namespace gloomward::server
