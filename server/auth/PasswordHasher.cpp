/*
 * Hashes and verifies passwords with libsodium's Argon2id at its interactive cost.
 */
#include "server/auth/PasswordHasher.h"

#include <sodium.h>
#include <stdexcept>

namespace gloomward::server {

std::string hashPassword(std::string_view password) {
  char hash[crypto_pwhash_STRBYTES];
  // Draws a new salt each time, so equal passwords give different texts; compare with
  // verifyPassword(), not with ==.
  if (crypto_pwhash_str(hash, password.data(), password.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                        crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0) {
    throw std::runtime_error("Argon2id hashing ran out of memory (it needs 64 MiB)");
  }
  return hash;
}

bool verifyPassword(const std::string& hash, std::string_view password) {
  // Salt and cost are read from the hash itself.
  return crypto_pwhash_str_verify(hash.c_str(), password.data(), password.size()) == 0;
}

}  // namespace gloomward::server
