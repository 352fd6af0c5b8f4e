#pragma once

#include <array>
#include <semaphore>
#include <string>
#include <string_view>

namespace gloomward::server {

// What a login's password proved.
enum class PasswordCheck {
  Wrong,
  Right,
  // Right, against an Argon2id hash kept from before device passwords were keyed: the caller
  // keeps hash() of the password in its place.
  RightAgainstOldHash,
};

// Device passwords are 32 random bytes the server makes, which no one guesses: a keyed hash
// (BLAKE2b under the server's own key) keeps them as safe as a slow hash would, at a
// microsecond a check instead of Argon2id's 64 MiB and 100 ms. Without the key, a copy of the
// database does not even let anyone test a password.
class DevicePasswords {
 public:
  // `key`: KEY_FILE_BYTES bytes (server/auth/KeyFile.h). Throws std::invalid_argument otherwise.
  explicit DevicePasswords(std::string key);
  DevicePasswords(const DevicePasswords&) = delete;
  DevicePasswords& operator=(const DevicePasswords&) = delete;

  // The form an account keeps: "$blake2b-keyed$v=1$" and the hash in hex, told apart from
  // libsodium's "$argon2id$..." strings by its prefix.
  std::string hash(std::string_view password) const;

  // Checks a password against what an account keeps: hash()'s form, an old Argon2id hash, or
  // nothing ("", for an unknown address or an account not verified yet). All but the old
  // hashes cost the same work, one keyed hash and one constant-time compare (against a dummy
  // when nothing is kept), so the time of a refusal does not tell who has an account.
  PasswordCheck check(std::string_view stored, std::string_view password) const;

 private:
  using Digest = std::array<unsigned char, 32>;

  Digest digestOf(std::string_view password) const;
  bool matchesOldHash(std::string_view stored, std::string_view password) const;

  std::string key_;
  std::string dummy_;  // hash() of a random password no one knows
  // Each Argon2id check takes 64 MiB: a flood of tries at accounts not moved over yet must not
  // take the machine's memory.
  mutable std::counting_semaphore<> oldHashChecks_;
};

}  // namespace gloomward::server
