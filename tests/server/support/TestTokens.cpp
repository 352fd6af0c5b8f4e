/*
 * Builds HS256 JWTs with OpenSSL and reads the generation back out of one. accountToken writes the
 * claims, signedToken encodes, joins and signs the parts, and both directions use the URL-safe
 * base64 alphabet without padding. tokenGeneration does not check the signature.
 */
#include "tests/server/support/TestTokens.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <vector>

#include "model/Json.h"

namespace gloomward::test {

std::string base64Url(const std::string& bytes) {
  // Four characters for every three bytes begun, and one for the NUL that EVP_EncodeBlock adds: a
  // 32-byte MAC needs 4 * 11 + 1 = 45, of which 44 are text and 43 remain without the "=".
  std::vector<unsigned char> text(4 * ((bytes.size() + 2) / 3) + 1);
  const int written = EVP_EncodeBlock(text.data(), reinterpret_cast<const unsigned char*>(bytes.data()),
                                      static_cast<int>(bytes.size()));
  std::string encoded(reinterpret_cast<const char*>(text.data()), static_cast<size_t>(written));
  for (char& c : encoded) {
    if (c == '+') c = '-';
    if (c == '/') c = '_';
  }
  while (!encoded.empty() && encoded.back() == '=') encoded.pop_back();
  return encoded;
}

std::string signedToken(const std::string& headerJson, const std::string& payloadJson, const std::string& secret) {
  // The signature covers the encoded text with its dot, not the raw JSON.
  const std::string input = base64Url(headerJson) + "." + base64Url(payloadJson);
  unsigned char mac[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  HMAC(EVP_sha256(), secret.data(), static_cast<int>(secret.size()),
       reinterpret_cast<const unsigned char*>(input.data()), input.size(), mac, &length);
  return input + "." + base64Url(std::string(reinterpret_cast<const char*>(mac), length));
}

std::string accountToken(int64_t accountId, const std::string& generation, int64_t expiresAt,
                         const std::string& secret) {
  // sub goes out as a string, exp as a number.
  const Json payload = {{"sub", std::to_string(accountId)}, {"gen", generation}, {"exp", expiresAt}};
  return signedToken(R"({"alg":"HS256","typ":"JWT"})", payload.dump(), secret);
}

std::string tokenGeneration(const std::string& token) {
  const size_t start = token.find('.') + 1;
  std::string text = token.substr(start, token.find('.', start) - start);
  // Back to the standard alphabet and a length divisible by four, which EVP_DecodeBlock needs: 22
  // characters get two "=".
  for (char& c : text) {
    if (c == '-') c = '+';
    if (c == '_') c = '/';
  }
  while (text.size() % 4 != 0) text += '=';
  std::vector<unsigned char> bytes(text.size());
  const int written =
      EVP_DecodeBlock(bytes.data(), reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
  // EVP_DecodeBlock counts the padding as zero bytes; the JSON parser stops at the closing brace.
  const std::string json(reinterpret_cast<const char*>(bytes.data()), static_cast<size_t>(written));
  // Cutting after the last brace removes the zero bytes of the padding, at most two. A payload
  // without gen throws.
  return Json::parse(json.substr(0, json.rfind('}') + 1)).at("gen").get<std::string>();
}

}  // namespace gloomward::test
