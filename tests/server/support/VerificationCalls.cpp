/*
 * Sends the three login requests as JSON through a PinnedClient and helps tests read what comes
 * back. requestCode, validateCode and loginWith hand back the raw result, so a test can look at
 * refusals as well; devicePassword takes the password out of a validateCode answer.
 */
#include "tests/server/support/VerificationCalls.h"

#include <cctype>
#include <gtest/gtest.h>

#include "model/Auth.h"
#include "model/Json.h"

namespace gloomward::test {

httplib::Result requestCode(PinnedClient& client, const std::string& email) {
  return client.post("/auth/new_verification_code", Json(RequestNewVerificationCode{email}).dump());
}

httplib::Result validateCode(PinnedClient& client, const std::string& email, const std::string& code) {
  return client.post("/auth/validate_verification_code", Json(RequestValidateVerificationCode{email, code}).dump());
}

httplib::Result loginWith(PinnedClient& client, const std::string& email, const std::string& password) {
  return client.post("/auth", Json(RequestAuth{email, password}).dump());
}

std::string devicePassword(const httplib::Result& answer) {
  EXPECT_TRUE(answer) << "no answer to /auth/validate_verification_code";
  // EXPECT does not leave the function, so each check is followed by its own return before the
  // answer is used further.
  if (!answer) return {};
  EXPECT_EQ(answer->status, 200) << answer->body;
  if (answer->status != 200) return {};
  return Json::parse(answer->body).get<VerificationCodeResponse>().password;
}

bool containsNumber(const std::string& text, const std::string& number) {
  const auto isDigit = [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; };
  // After a match inside a longer number the search goes on one character later: in "51234 123"
  // the 123 at index 1 has a 5 before it, the one at index 6 stands alone.
  for (size_t at = text.find(number); at != std::string::npos; at = text.find(number, at + 1)) {
    const bool digitBefore = at > 0 && isDigit(text[at - 1]);
    const bool digitAfter = at + number.size() < text.size() && isDigit(text[at + number.size()]);
    if (!digitBefore && !digitAfter) return true;
  }
  return false;
}

bool isPlainText(const httplib::Response& response) {
  // Tested as a prefix, so a charset after the type is accepted.
  return response.get_header_value("Content-Type").starts_with("text/plain");
}

}  // namespace gloomward::test
