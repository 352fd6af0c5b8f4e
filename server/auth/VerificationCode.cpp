/*
 * Makes the secrets handed to an account: six-digit codes, and passwords of 32 random bytes in
 * Base64. A code's hash is computed over the account id and the code together, so checking a code
 * means hashing it again with the same id.
 */
#include "server/auth/VerificationCode.h"

#include <array>
#include <cstdio>
#include <sodium.h>

#include "server/auth/Base64.h"

namespace gloomward::server {

std::string newVerificationCode() {
  char code[8];
  std::snprintf(code, sizeof code, "%06u", static_cast<unsigned>(randombytes_uniform(1'000'000)));
  return code;
}

std::string verificationCodeHash(int64_t accountId, std::string_view code) {
  // The colon marks where the id ends: without it, account 1 with "23" and account 12 with "3"
  // would hash the same text.
  const std::string input = std::to_string(accountId) + ":" + std::string(code);
  std::array<unsigned char, crypto_generichash_BYTES> hash{};
  crypto_generichash(hash.data(), hash.size(), reinterpret_cast<const unsigned char*>(input.data()), input.size(),
                     nullptr, 0);
  // sodium_bin2hex also writes a closing zero byte, so 32 hash bytes need 65 characters; pop_back
  // then drops the zero and leaves 64.
  std::string hex(hash.size() * 2 + 1, '\0');
  sodium_bin2hex(hex.data(), hex.size(), hash.data(), hash.size());
  hex.pop_back();
  return hex;
}

std::string newDevicePassword() {
  std::string bytes(32, '\0');
  randombytes_buf(bytes.data(), bytes.size());
  std::string password = base64Encode(bytes);
  sodium_memzero(bytes.data(), bytes.size());
  return password;
}

}  // namespace gloomward::server
