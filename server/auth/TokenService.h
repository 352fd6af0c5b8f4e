#pragma once

#include <cstdint>
#include <optional>
#include <sodium.h>
#include <string>
#include <string_view>

namespace gloomward::server {

// Why a login token was refused.
enum class TokenRefusal { Missing, Malformed, WrongAlgorithm, BadSignature, Expired };

// The plain-text message a refusal is answered with.
std::string refusalMessage(TokenRefusal refusal);

struct TokenVerdict {
  std::optional<int64_t> accountId;  // present when the token is good
  std::string generation;            // the account's token generation when the token was issued
  TokenRefusal refusal = TokenRefusal::Missing;
};

// Login tokens: JWTs signed with HMAC-SHA256 that name the account ("sub") and its token
// generation ("gen"), and expire ("exp", Unix seconds) seven days after issue.
class TokenService {
 public:
  static constexpr int64_t LIFETIME_SECONDS = 7 * 24 * 60 * 60;

  explicit TokenService(std::string secret);

  std::string issue(int64_t accountId, const std::string& generation, int64_t nowSeconds) const;

  // Accepts only a well-formed HS256 token whose signature matches and which has not expired.
  // The algorithm named in the header never chooses how the token is checked. Whether the
  // generation is still the account's is for the caller, who holds the accounts.
  TokenVerdict verify(std::string_view token, int64_t nowSeconds) const;

 private:
  std::string sign(std::string_view signingInput) const;
  // Whether the token's header part is the one this service issues; any other is parsed.
  bool isIssuedHeader(std::string_view part) const { return part == issuedHeader_; }

  // HMAC's state after the key, kept so that a signature hashes only the token.
  crypto_auth_hmacsha256_state keyed_;
  std::string issuedHeader_;
};

}  // namespace gloomward::server
