#include "server/auth/TokenService.h"

#include <array>
#include <vector>

#include "model/Json.h"
#include "server/auth/Base64.h"

namespace gloomward::server {
namespace {

// Far above any token this server issues; refuses to parse megabytes of header.
constexpr size_t MAX_TOKEN_LENGTH = 2048;

std::optional<Json> decodeJsonPart(std::string_view part) {
  const auto bytes = base64UrlDecode(part);
  if (!bytes) return std::nullopt;
  Json value = Json::parse(*bytes, nullptr, false);
  if (!value.is_object()) return std::nullopt;
  return value;
}

std::vector<std::string_view> splitParts(std::string_view token) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  for (size_t dot = token.find('.'); dot != std::string_view::npos; dot = token.find('.', start)) {
    parts.push_back(token.substr(start, dot - start));
    start = dot + 1;
  }
  parts.push_back(token.substr(start));
  return parts;
}

TokenVerdict refuse(TokenRefusal refusal) { return {std::nullopt, {}, refusal}; }

}  // namespace

std::string refusalMessage(TokenRefusal refusal) {
  switch (refusal) {
    case TokenRefusal::Missing:
      return "Login required: the request has no login token in the header \"jwt\".";
    case TokenRefusal::Malformed:
      return "Invalid login token. Log in again.";
    case TokenRefusal::WrongAlgorithm:
      return "Invalid login token: only HS256 tokens are accepted. Log in again.";
    case TokenRefusal::BadSignature:
      return "Invalid login token. Log in again.";
    case TokenRefusal::Expired:
      return "Login token expired. Log in again.";
  }
  return "Invalid login token. Log in again.";
}

TokenService::TokenService(std::string secret)
    : issuedHeader_(base64UrlEncode(Json({{"alg", "HS256"}, {"typ", "JWT"}}).dump())) {
  crypto_auth_hmacsha256_init(&keyed_, reinterpret_cast<const unsigned char*>(secret.data()), secret.size());
  sodium_memzero(secret.data(), secret.size());
}

std::string TokenService::sign(std::string_view signingInput) const {
  crypto_auth_hmacsha256_state state = keyed_;
  std::array<unsigned char, crypto_auth_hmacsha256_BYTES> mac{};
  crypto_auth_hmacsha256_update(&state, reinterpret_cast<const unsigned char*>(signingInput.data()),
                                signingInput.size());
  crypto_auth_hmacsha256_final(&state, mac.data());
  sodium_memzero(&state, sizeof state);
  return std::string(reinterpret_cast<const char*>(mac.data()), mac.size());
}

std::string TokenService::issue(int64_t accountId, const std::string& generation, int64_t nowSeconds) const {
  const Json payload = {{"sub", std::to_string(accountId)},
                        {"gen", generation},
                        {"iat", nowSeconds},
                        {"exp", nowSeconds + LIFETIME_SECONDS}};
  const std::string signingInput = issuedHeader_ + "." + base64UrlEncode(payload.dump());
  return signingInput + "." + base64UrlEncode(sign(signingInput));
}

TokenVerdict TokenService::verify(std::string_view token, int64_t nowSeconds) const {
  if (token.empty()) return refuse(TokenRefusal::Missing);
  if (token.size() > MAX_TOKEN_LENGTH) return refuse(TokenRefusal::Malformed);
  const auto parts = splitParts(token);
  if (parts.size() != 3) return refuse(TokenRefusal::Malformed);

  if (!isIssuedHeader(parts[0])) {
    const auto header = decodeJsonPart(parts[0]);
    if (!header) return refuse(TokenRefusal::Malformed);
    const auto alg = header->find("alg");
    if (alg == header->end() || !alg->is_string() || *alg != "HS256") {
      return refuse(TokenRefusal::WrongAlgorithm);
    }
  }

  const auto signature = base64UrlDecode(parts[2]);
  const std::string expected = sign(token.substr(0, parts[0].size() + 1 + parts[1].size()));
  if (!signature || signature->size() != expected.size() ||
      sodium_memcmp(signature->data(), expected.data(), expected.size()) != 0) {
    return refuse(TokenRefusal::BadSignature);
  }

  const auto payload = decodeJsonPart(parts[1]);
  if (!payload) return refuse(TokenRefusal::Malformed);
  const auto sub = payload->find("sub");
  const auto gen = payload->find("gen");
  const auto exp = payload->find("exp");
  if (sub == payload->end() || !sub->is_string() || gen == payload->end() || !gen->is_string() ||
      exp == payload->end() || !exp->is_number_integer()) {
    return refuse(TokenRefusal::Malformed);
  }
  if (exp->get<int64_t>() <= nowSeconds) return refuse(TokenRefusal::Expired);

  const std::string& subject = sub->get_ref<const std::string&>();
  int64_t accountId = 0;
  try {
    size_t used = 0;
    accountId = std::stoll(subject, &used);
    if (used != subject.size()) return refuse(TokenRefusal::Malformed);
  } catch (const std::exception&) {
    return refuse(TokenRefusal::Malformed);
  }
  return {accountId, gen->get<std::string>(), TokenRefusal::Missing};
}

}  // namespace gloomward::server
