#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "server/auth/Base64.h"
#include "server/auth/TokenService.h"

namespace gloomward::server {
namespace {

constexpr int64_t NOW = 1'584'178'013;
const std::string SECRET(32, 's');

TEST(TokenService, anIssuedTokenNamesItsAccountForSevenDays) {
  const TokenService tokens(SECRET);
  const std::string token = tokens.issue(42, "g1", NOW);
  EXPECT_EQ(tokens.verify(token, NOW).accountId, 42);
  EXPECT_EQ(tokens.verify(token, NOW).generation, "g1");
  EXPECT_EQ(tokens.verify(token, NOW + TokenService::LIFETIME_SECONDS - 1).accountId, 42);
  const TokenVerdict expired = tokens.verify(token, NOW + TokenService::LIFETIME_SECONDS);
  EXPECT_FALSE(expired.accountId);
  EXPECT_EQ(expired.refusal, TokenRefusal::Expired);
}

TEST(TokenService, theHeaderIsTheStandardHs256One) {
  const std::string token = TokenService(SECRET).issue(1, "g1", NOW);
  EXPECT_EQ(base64UrlDecode(token.substr(0, token.find('.'))), R"({"alg":"HS256","typ":"JWT"})");
}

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

}  // namespace
}  // namespace gloomward::server
