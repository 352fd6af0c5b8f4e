/*
 * Builds the verification mail as a value, from the addresses to the plain text with the validity
 * put in words; sending it is left to the caller.
 */
#include "server/mail/VerificationMail.h"

namespace gloomward::server {
namespace {

// Whole minutes are told as minutes, anything else as seconds: 600 gives "10 minutes", 60 gives "1
// minute" and 90 gives "90 seconds".
std::string durationText(int64_t seconds) {
  const bool minutes = seconds % 60 == 0;
  const int64_t count = minutes ? seconds / 60 : seconds;
  return std::to_string(count) + (minutes ? " minute" : " second") + (count == 1 ? "" : "s");
}

}  // namespace

MailMessage verificationMail(const std::string& from, const std::string& to, const std::string& code,
                             int64_t validitySeconds) {
  return {from, to, "Your Gloomward verification code",
          "Hello,\n"
          "\n"
          "Your Gloomward verification code is:\n"
          "\n"
          "    " +
              code +
              "\n"
              "\n"
              "Type it into the game to log in on your device. It is valid for " +
              durationText(validitySeconds) +
              " and works once.\n"
              "\n"
              "If you did not ask for this code, you can ignore this mail: nothing changes without it.\n"
              "\n"
              "See you in the gloom,\n"
              "Gloomward\n"};
}

}  // namespace gloomward::server
