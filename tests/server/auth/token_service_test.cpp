/*
 * Checks the issue and verification of signed login tokens: how long they last, which refusal each
 * kind of damage gives, and how claims are read. Time is passed in as a number, so expiry is
 * tested without waiting. Tokens are spoiled copies of a good one, or are signed by a test helper
 * with the right secret to get past the signature check.
 */
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "server/auth/Base64.h"
#include "server/auth/TokenService.h"
#include "tests/server/support/TestTokens.h"

namespace gloomward::server {
namespace {

constexpr int64_t NOW = 1'584'178'013;
const std::string SECRET(32, 's');

TEST(TokenService, anIssuedTokenNamesItsAccountForSevenDays) {
  const TokenService tokens(SECRET);
  const std::string token = tokens.issue(42, "g1", NOW);
  EXPECT_EQ(tokens.verify(token, NOW).accountId, 42);
  EXPECT_EQ(tokens.verify(token, NOW).generation, "g1");
  // The last valid second is one before the full lifetime; at exactly the lifetime the token has
  // expired.
  EXPECT_EQ(tokens.verify(token, NOW + TokenService::LIFETIME_SECONDS - 1).accountId, 42);
  const TokenVerdict expired = tokens.verify(token, NOW + TokenService::LIFETIME_SECONDS);
  EXPECT_FALSE(expired.accountId);
  EXPECT_EQ(expired.refusal, TokenRefusal::Expired);
}

TEST(TokenService, theHeaderIsTheStandardHs256One) {
  const std::string token = TokenService(SECRET).issue(1, "g1", NOW);
  EXPECT_EQ(base64UrlDecode(token.substr(0, token.find('.'))), R"({"alg":"HS256","typ":"JWT"})");
}

// The refusals also show the order of the checks. With a foreign header the old signature no
// longer fits, yet the answer is the wrong algorithm, so the header is judged before the
// signature. The algorithm's name must match in case too. Where the last two characters are
// replaced, the choice between "AA" and "BB" makes sure that they really change.
TEST(TokenService, malformedTokensAreRefusedAsSuch) {
  const TokenService tokens(SECRET);
  const std::string good = tokens.issue(7, "g1", NOW);
  const std::string header = good.substr(0, good.find('.'));
  const std::vector<std::pair<std::string, TokenRefusal>> cases = {
      {"", TokenRefusal::Missing},
      {"abc", TokenRefusal::Malformed},
      {"a.b", TokenRefusal::Malformed},
      {good + ".extra", TokenRefusal::Malformed},
      {"!!!." + good.substr(good.find('.') + 1), TokenRefusal::Malformed},
      {std::string(5000, 'a'), TokenRefusal::Malformed},
      {good.substr(0, good.rfind('.') + 1), TokenRefusal::BadSignature},
      {good.substr(0, good.size() - 2) + (good.ends_with("AA") ? "BB" : "AA"), TokenRefusal::BadSignature},
      {TokenService(std::string(32, 'o')).issue(7, "g1", NOW), TokenRefusal::BadSignature},
      {base64UrlEncode(R"({"alg":"none"})") + good.substr(header.size()), TokenRefusal::WrongAlgorithm},
      {base64UrlEncode(R"({"alg":"hs256"})") + good.substr(header.size()), TokenRefusal::WrongAlgorithm},
  };
  for (const auto& [token, refusal] : cases) {
    const TokenVerdict verdict = tokens.verify(token, NOW);
    EXPECT_FALSE(verdict.accountId) << token;
    EXPECT_EQ(verdict.refusal, refusal) << token;
  }
}

// Signed with the right secret, so only the claims decide.
TEST(TokenService, theClaimsAreTheTopLevelOnesWithTheLastValueOfAKey) {
  const TokenService tokens(SECRET);
  const std::string header = R"({"alg":"HS256","typ":"JWT"})";
  // A minute ahead, so that no case is refused for its age.
  const std::string exp = std::to_string(NOW + 60);
  // For a repeated key the last value counts, even if it is of the wrong type: "4" then "5" gives
  // account 5, but "5" then the number 5 is refused. Claims inside nested values neither replace
  // nor supply those at the top. The account must be a string of digits and the expiry a whole
  // number, so "5x" and an expiry ending in ".0" fail, as does text after the object.
  const std::vector<std::pair<std::string, std::optional<int64_t>>> cases = {
      {R"({"sub":"5","gen":"g1","exp":)" + exp + "}", 5},
      {R"({"gen":"g1","sub":"5","exp":)" + exp + R"(,"x":[{"sub":1,"exp":"no"}],"iat":1.5})", 5},
      {R"({"sub":"4","sub":"5","gen":"g1","exp":)" + exp + "}", 5},
      {R"({"sub":"5","sub":5,"gen":"g1","exp":)" + exp + "}", std::nullopt},
      {R"({"sub":"5","gen":"g1","exp":)" + exp + R"(,"exp":"soon"})", std::nullopt},
      {R"({"sub":"5","gen":"g1","exp":)" + exp + ".0}", std::nullopt},
      {R"({"sub":"5","exp":)" + exp + R"(,"y":{"gen":"g1"}})", std::nullopt},
      {R"({"sub":"5","gen":{"a":"g1"},"exp":)" + exp + "}", std::nullopt},
      {R"({"sub":"5x","gen":"g1","exp":)" + exp + "}", std::nullopt},
      {R"([{"sub":"5","gen":"g1","exp":)" + exp + "}]", std::nullopt},
      {R"("sub")", std::nullopt},
      {R"({"sub":"5","gen":"g1","exp":)" + exp + "} {}", std::nullopt},
      {R"({"sub":"5","gen":"g1","exp":)" + exp, std::nullopt},
  };
  for (const auto& [payload, account] : cases) {
    const TokenVerdict verdict = tokens.verify(test::signedToken(header, payload, SECRET), NOW);
    EXPECT_EQ(verdict.accountId, account) << payload;
    if (account) EXPECT_EQ(verdict.generation, "g1") << payload;
    // The signature is right and the time has not run out, so a bad claim has to be reported as a
    // malformed token.
    if (!account) EXPECT_EQ(verdict.refusal, TokenRefusal::Malformed) << payload;
  }
}

}  // namespace
}  // namespace gloomward::server
