/*
 * Issues and verifies login tokens: JWTs signed with HMAC-SHA-256. issue() joins header and
 * payload and appends the signature from sign(); verify() takes the token apart, computes the
 * signature again and reads the claims only once it matches. Each failure ends in a TokenRefusal,
 * which refusalMessage() turns into text. The generation in the token is handed back to the caller
 * and not judged here.
 */
#include "server/auth/TokenService.h"

#include <array>
#include <vector>

#include "model/Json.h"
#include "server/auth/Base64.h"

namespace gloomward::server {
namespace {

// Far above any token this server issues; refuses to parse megabytes of header.
constexpr size_t MAX_TOKEN_LENGTH = 2048;

// Parsing runs with exceptions off, so broken JSON yields a discarded value; that is no object
// either, and one check covers both cases.
std::optional<Json> decodeJsonPart(std::string_view part) {
  const auto bytes = base64UrlDecode(part);
  if (!bytes) return std::nullopt;
  Json value = Json::parse(*bytes, nullptr, false);
  if (!value.is_object()) return std::nullopt;
  return value;
}

// Keeps empty parts, so "a..b" gives three and a text without dots gives one. The views point into
// the token and must not outlive it.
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

// The claims this service reads, taken from the payload as it is parsed, without building its
// JSON tree: the payload is read on every request. A key given twice counts with its last value,
// as in a parsed object; keys inside nested values are not the payload's.
class PayloadClaims final : public nlohmann::json_sax<Json> {
 public:
  std::optional<std::string> sub;
  std::optional<std::string> gen;
  std::optional<int64_t> exp;

  bool null() override { return value(); }
  bool boolean(bool) override { return value(); }
  bool number_integer(number_integer_t number) override { return integer(number); }
  // A number above the int64 range turns negative, so as "exp" it reads as long expired.
  bool number_unsigned(number_unsigned_t number) override { return integer(static_cast<int64_t>(number)); }
  bool number_float(number_float_t, const string_t&) override { return value(); }
  bool string(string_t& text) override {
    // Depth 1 is directly inside the payload object; key_ then holds the name this value belongs
    // to.
    if (depth_ == 1) {
      forget();
      if (key_ == "sub") sub = text;
      if (key_ == "gen") gen = text;
    }
    // False stops the parser, so a payload that is a bare value and not an object is refused.
    return depth_ > 0;
  }
  bool binary(binary_t&) override { return value(); }
  bool start_object(std::size_t) override { return open(); }
  bool key(string_t& name) override {
    if (depth_ == 1) key_ = name;
    return true;
  }
  bool end_object() override { return close(); }
  // Refuses an array as the outermost value, while one nested in the object is let through.
  bool start_array(std::size_t) override { return depth_ > 0 && open(); }
  bool end_array() override { return close(); }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }

 private:
  // A claim given again with a value of another kind is that value, not the earlier one.
  bool value() {
    if (depth_ == 1) forget();
    return depth_ > 0;
  }
  bool integer(int64_t number) {
    if (depth_ == 1) {
      forget();
      if (key_ == "exp") exp = number;
    }
    return depth_ > 0;
  }
  bool open() {
    // An object or array given for a claim clears it: {"sub":"7","sub":{}} ends without a sub.
    if (depth_ == 1) forget();
    ++depth_;
    return true;
  }
  bool close() {
    --depth_;
    return true;
  }
  // Clears only the claim named by the current key; other keys change nothing.
  void forget() {
    if (key_ == "sub") sub.reset();
    if (key_ == "gen") gen.reset();
    if (key_ == "exp") exp.reset();
  }

  int depth_ = 0;
  std::string key_;
};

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
  // Reached only by a value outside the enum, since the switch returns for each named one.
  return "Invalid login token. Log in again.";
}

TokenService::TokenService(std::string secret)
    : issuedHeader_(base64UrlEncode(Json({{"alg", "HS256"}, {"typ", "JWT"}}).dump())) {
  // The key is worked into the HMAC state once, and sign() starts from it each time. The secret
  // came by value, so the wipe below clears this copy only.
  crypto_auth_hmacsha256_init(&keyed_, reinterpret_cast<const unsigned char*>(secret.data()), secret.size());
  sodium_memzero(secret.data(), secret.size());
}

std::string TokenService::sign(std::string_view signingInput) const {
  // Works on a copy, because update and final change the state; keyed_ stays ready for the next
  // call. The copy derives from the key and is wiped after use.
  crypto_auth_hmacsha256_state state = keyed_;
  std::array<unsigned char, crypto_auth_hmacsha256_BYTES> mac{};
  crypto_auth_hmacsha256_update(&state, reinterpret_cast<const unsigned char*>(signingInput.data()),
                                signingInput.size());
  crypto_auth_hmacsha256_final(&state, mac.data());
  sodium_memzero(&state, sizeof state);
  return std::string(reinterpret_cast<const char*>(mac.data()), mac.size());
}

std::string TokenService::issue(int64_t accountId, const std::string& generation, int64_t nowSeconds) const {
  // The account id travels as text, which verify() turns back into a number.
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

  // A header that isIssuedHeader() recognises skips the JSON parsing; another one passes only if
  // its "alg" is the string HS256.
  if (!isIssuedHeader(parts[0])) {
    const auto header = decodeJsonPart(parts[0]);
    if (!header) return refuse(TokenRefusal::Malformed);
    const auto alg = header->find("alg");
    if (alg == header->end() || !alg->is_string() || *alg != "HS256") {
      return refuse(TokenRefusal::WrongAlgorithm);
    }
  }

  const auto signature = base64UrlDecode(parts[2]);
  // The signature covers the first two parts and the dot between them, as received: for "aa.bbb.c"
  // that is 2 + 1 + 3 = 6 characters, "aa.bbb".
  const std::string expected = sign(token.substr(0, parts[0].size() + 1 + parts[1].size()));
  // The sizes are compared first, because sodium_memcmp() reads the same number of bytes from both
  // sides.
  if (!signature || signature->size() != expected.size() ||
      sodium_memcmp(signature->data(), expected.data(), expected.size()) != 0) {
    return refuse(TokenRefusal::BadSignature);
  }

  const auto payload = base64UrlDecode(parts[1]);
  if (!payload) return refuse(TokenRefusal::Malformed);
  PayloadClaims claims;
  if (!Json::sax_parse(*payload, &claims) || !claims.sub || !claims.gen || !claims.exp) {
    return refuse(TokenRefusal::Malformed);
  }
  // The second named by exp is already too late: with exp 1000, a token passes at 999 and is
  // refused at 1000.
  if (*claims.exp <= nowSeconds) return refuse(TokenRefusal::Expired);

  const std::string& subject = *claims.sub;
  int64_t accountId = 0;
  try {
    size_t used = 0;
    accountId = std::stoll(subject, &used);
    // stoll() stops at the first character that is no digit, so "12x" uses 2 of 3 and is refused.
    // Empty or too large text throws and ends in the catch.
    if (used != subject.size()) return refuse(TokenRefusal::Malformed);
  } catch (const std::exception&) {
    return refuse(TokenRefusal::Malformed);
  }
  // Missing only fills the field here; a present account id is what marks success.
  return {accountId, std::move(*claims.gen), TokenRefusal::Missing};
}

}  // namespace gloomward::server
