/*
 * Hashes device passwords with keyed BLAKE2b and checks them against what an account keeps. hash()
 * and check() share digestOf(), so both depend on the same key: with another key, no keyed hash
 * matches any more. Old Argon2id hashes take a separate, slower path through a semaphore.
 */
#include "server/auth/DevicePasswords.h"

#include <sodium.h>
#include <stdexcept>

#include "server/auth/KeyFile.h"

namespace gloomward::server {
namespace {

constexpr std::string_view KEYED_FORM = "$blake2b-keyed$v=1$";
constexpr std::string_view OLD_FORM = "$argon2id$";
// Two checks of 64 MiB hold at most 128 MiB; further callers wait in acquire().
constexpr std::ptrdiff_t OLD_HASH_CHECKS_AT_ONCE = 2;
// crypto_verify_32() reads exactly 32 bytes from each side, so the digest must have that length.
static_assert(crypto_generichash_BYTES == crypto_verify_32_BYTES);

const unsigned char* bytesOf(std::string_view text) { return reinterpret_cast<const unsigned char*>(text.data()); }

std::string randomPassword() {
  std::string bytes(KEY_FILE_BYTES, '\0');
  randombytes_buf(bytes.data(), bytes.size());
  return bytes;
}

}  // namespace

DevicePasswords::DevicePasswords(std::string key) : key_(std::move(key)), oldHashChecks_(OLD_HASH_CHECKS_AT_ONCE) {
  if (key_.size() != KEY_FILE_BYTES) {
    throw std::invalid_argument("The device-password key holds " + std::to_string(key_.size()) + " bytes, expected " +
                                std::to_string(KEY_FILE_BYTES));
  }
  // Needs key_, so it comes after the size check.
  dummy_ = hash(randomPassword());
}

DevicePasswords::Digest DevicePasswords::digestOf(std::string_view password) const {
  Digest digest{};
  crypto_generichash(digest.data(), digest.size(), bytesOf(password), password.size(), bytesOf(key_), key_.size());
  return digest;
}

std::string DevicePasswords::hash(std::string_view password) const {
  const Digest digest = digestOf(password);
  // Two hex digits for each of the 32 bytes plus the NUL that libsodium writes, 65 in all;
  // pop_back() then removes the NUL.
  std::string hex(digest.size() * 2 + 1, '\0');
  sodium_bin2hex(hex.data(), hex.size(), digest.data(), digest.size());
  hex.pop_back();
  return std::string(KEYED_FORM) + hex;
}

PasswordCheck DevicePasswords::check(std::string_view stored, std::string_view password) const {
  if (stored.starts_with(OLD_FORM)) {
    return matchesOldHash(stored, password) ? PasswordCheck::RightAgainstOldHash : PasswordCheck::Wrong;
  }
  // Anything of the wrong length or prefix is swapped for the dummy, so that decoding, hashing and
  // comparing still run.
  const bool keyed = stored.size() == dummy_.size() && stored.starts_with(KEYED_FORM);
  const std::string_view kept = (keyed ? stored : dummy_).substr(KEYED_FORM.size());
  Digest keptDigest{};
  const bool decoded =
      sodium_hex2bin(keptDigest.data(), keptDigest.size(), kept.data(), kept.size(), nullptr, nullptr, nullptr) == 0;
  const Digest given = digestOf(password);
  const bool same = crypto_verify_32(given.data(), keptDigest.data()) == 0;
  // The three results meet only here, because an earlier return would make some refusals faster.
  // `keyed` keeps a match with the dummy from counting.
  return keyed && decoded && same ? PasswordCheck::Right : PasswordCheck::Wrong;
}

bool DevicePasswords::matchesOldHash(std::string_view stored, std::string_view password) const {
  // libsodium wants a NUL-terminated string, which a string_view does not promise.
  const std::string terminated(stored);
  oldHashChecks_.acquire();
  const bool matches = crypto_pwhash_str_verify(terminated.c_str(), password.data(), password.size()) == 0;
  oldHashChecks_.release();
  return matches;
}

}  // namespace gloomward::server
