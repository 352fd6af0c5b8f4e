#include "model/Auth.h"
#include "server/auth/CodeRequestLimits.h"
#include "server/auth/DevicePasswords.h"
#include "server/auth/VerificationCode.h"
#include "server/http/JsonBody.h"
#include "server/http/Router.h"
#include "server/mail/MailAddress.h"
#include "server/mail/Mailer.h"
#include "server/mail/VerificationMail.h"
#include "server/routes/Routes.h"
#include "server/settings/ServerSettings.h"
#include "server/storage/Store.h"
#include "server/util/Clock.h"
#include "server/util/Log.h"

namespace gloomward::server {
namespace {

// One answer for an unknown address and a code that is wrong, used, dead or expired.
constexpr const char* CODE_NOT_VALID = "The verification code is not valid.";

}  // namespace

// Registering and logging in on a new device are one road: a code mailed to the address, then
// typed, answers a new device password. An address without an account gets one on the way.
void addVerificationRoutes(Router& router, const ServerContext& context) {
  router.add(Method::Post, Access::Public, "/auth/new_verification_code",
             [&context](const Call& call, HttpResponse& response) {
               const auto request = readBody<RequestNewVerificationCode>(
                   call.request.body, "a request for a code (RequestNewVerificationCode)");
               if (!isAcceptableMailAddress(request.email)) {
                 throw HttpRefusal(400, "The field \"email\" is not an e-mail address (expected name@host).");
               }
               if (const auto refusal = context.codeLimits.admit(request.email, call.request.remoteAddress)) {
                 throw HttpRefusal(429, *refusal);
               }
               bool created = false;
               const Account account = context.store.findOrCreateAccount(request.email, created);
               if (created) logInfo("Account " + request.email + " created (id " + std::to_string(account.id) + ")");

               const int64_t validitySeconds = context.settings.codeValiditySeconds;
               const std::string code = newVerificationCode();
               context.store.replaceVerificationCode(account.id, verificationCodeHash(account.id, code),
                                                     unixMillisNow() + validitySeconds * 1000);
               const std::string where = context.mailer.deliver(
                   verificationMail(context.settings.mailFrom, request.email, code, validitySeconds));
               logInfo("Verification code sent to " + request.email + " (" + where + ")");
               response.status = 200;
             });

  router.add(
      Method::Post, Access::Public, "/auth/validate_verification_code",
      [&context](const Call& call, HttpResponse& response) {
        const auto request = readBody<RequestValidateVerificationCode>(
            call.request.body, "a verification code (RequestValidateVerificationCode)");
        const auto account = context.store.findAccountByEmail(request.email);
        if (!account || !context.store.useVerificationCode(account->id, verificationCodeHash(account->id, request.code),
                                                           unixMillisNow(), MAX_WRONG_CODE_TRIES)) {
          throw HttpRefusal(400, CODE_NOT_VALID);
        }
        const VerificationCodeResponse answer{newDevicePassword()};
        context.store.setPasswordHash(account->id, context.devicePasswords.hash(answer.password));
        // The device that held the old password keeps no way in, not even its token.
        context.store.renewTokenGeneration(account->id);
        logInfo("Account " + account->email + " verified; it has a new device password");
        sendJson(response, answer);
      });
}

}  // namespace gloomward::server
