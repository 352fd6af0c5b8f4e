/*
 * Checks how device passwords are hashed and compared. New hashes are keyed and repeatable, while
 * older Argon2id hashes are still accepted but reported with a result of their own, so a caller
 * can tell them apart. Libsodium has to be initialised before any hashing.
 */
#include <gtest/gtest.h>
#include <sodium.h>
#include <string>
#include <vector>

#include "server/auth/DevicePasswords.h"

namespace gloomward::server {
namespace {

const std::string KEY(32, 'k');
const std::string PASSWORD = "a-device-password-of-32-random-bytes-in-b64=";

// Makes a hash of the old kind. Each call draws a fresh salt, so two hashes of one password differ
// and can be checked but not compared as text.
std::string argon2idHash(const std::string& password) {
  char hash[crypto_pwhash_STRBYTES];
  EXPECT_EQ(crypto_pwhash_str(hash, password.data(), password.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                              crypto_pwhash_MEMLIMIT_INTERACTIVE),
            0);
  return hash;
}

TEST(DevicePasswords, keepsAKeyedHashInItsOwnFormThatNeedsTheKey) {
  ASSERT_GE(sodium_init(), 0);
  const DevicePasswords passwords(KEY);
  const std::string hash = passwords.hash(PASSWORD);
  EXPECT_TRUE(hash.starts_with("$blake2b-keyed$v=1$")) << hash;
  // The 64 characters after the prefix are the hex digits of 32 bytes.
  EXPECT_EQ(hash.size(), std::string("$blake2b-keyed$v=1$").size() + 64) << hash;
  EXPECT_EQ(hash.find(PASSWORD), std::string::npos);
  EXPECT_EQ(passwords.hash(PASSWORD), hash);
  EXPECT_NE(DevicePasswords(std::string(32, 'K')).hash(PASSWORD), hash) << "another key, another hash";
  // A key of 31 bytes is refused on construction, before any password is handled.
  EXPECT_THROW(DevicePasswords(std::string(31, 'k')), std::invalid_argument);
}

TEST(DevicePasswords, acceptsOnlyTheRightPasswordAndTellsAnOldArgon2idHash) {
  ASSERT_GE(sodium_init(), 0);
  const DevicePasswords passwords(KEY);
  const std::string keyed = passwords.hash(PASSWORD);
  std::string garbled = keyed;
  // Keeps the length right, so the bad digit alone must cause the refusal.
  garbled.back() = garbled.back() == 'g' ? 'h' : 'g';  // not hex
  struct Case {
    std::string why;
    std::string stored;
    std::string password;
    PasswordCheck check;
  };
  // The shortened hash loses two digits, a whole byte, so it is still valid hex and fails on
  // length.
  const std::vector<Case> cases = {
      {"the right password", keyed, PASSWORD, PasswordCheck::Right},
      {"a wrong password", keyed, PASSWORD + "x", PasswordCheck::Wrong},
      {"an empty password", keyed, "", PasswordCheck::Wrong},
      {"nothing kept", "", PASSWORD, PasswordCheck::Wrong},
      {"another key's hash", DevicePasswords(std::string(32, 'K')).hash(PASSWORD), PASSWORD, PasswordCheck::Wrong},
      {"a hash cut short", keyed.substr(0, keyed.size() - 2), PASSWORD, PasswordCheck::Wrong},
      {"a hash that is not hex", garbled, PASSWORD, PasswordCheck::Wrong},
      {"the password itself kept", PASSWORD, PASSWORD, PasswordCheck::Wrong},
      {"an old hash, right", argon2idHash(PASSWORD), PASSWORD, PasswordCheck::RightAgainstOldHash},
      {"an old hash, wrong", argon2idHash(PASSWORD), PASSWORD + "x", PasswordCheck::Wrong},
  };
  for (const auto& c : cases) EXPECT_EQ(passwords.check(c.stored, c.password), c.check) << c.why;
}

}  // namespace
}  // namespace gloomward::server
