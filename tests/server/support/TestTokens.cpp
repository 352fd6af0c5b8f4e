#include "tests/server/support/TestTokens.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <vector>

namespace gloomward::test {

std::string base64Url(const std::string& bytes) {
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
  const std::string input = base64Url(headerJson) + "." + base64Url(payloadJson);
  unsigned char mac[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  HMAC(EVP_sha256(), secret.data(), static_cast<int>(secret.size()),
       reinterpret_cast<const unsigned char*>(input.data()), input.size(), mac, &length);
  return input + "." + base64Url(std::string(reinterpret_cast<const char*>(mac), length));
}

std::string accountToken(int64_t accountId, int64_t expiresAt, const std::string& secret) {
  return signedToken(R"({"alg":"HS256","typ":"JWT"})",
                     R"({"sub":")" + std::to_string(accountId) + R"(","exp":)" + std::to_string(expiresAt) + "}",
                     secret);
}

}  // namespace gloomward::test
