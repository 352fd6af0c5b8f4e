#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "model/Inventory.h"
#include "model/PlayerChar.h"
#include "model/Price.h"

namespace gloomward::server {

// A storage failure: the database could not be read or written.
class StoreError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A write refused because it would repeat something unique (an e-mail, a character name).
class DuplicateEntry : public StoreError {
 public:
  using StoreError::StoreError;
};

struct Account {
  int64_t id = 0;
  std::string email;
  std::string passwordHash;  // Argon2id, libsodium text form
};

// A character as kept: its record and its inventory.
struct StoredCharacter {
  PlayerChar record;
  Inventory inventory;
};

// One relation of a character's friend list, with the other character.
struct FriendEntry {
  int32_t status = 0;  // 1 friends, 2 invited by this character, 3 invited this character
  StoredCharacter other;
};

// One offer between two characters.
struct StoredNegotiation {
  std::string id;
  Slot item;
  std::string senderId;
  std::string receiverId;
  int32_t price = 0;  // gold asked
  Price openPrice;
  std::string status;
  int64_t createdMs = 0;  // server clock, Unix ms
};

// Everything the server keeps about players. Every operation is atomic; failures throw
// StoreError (DuplicateEntry where a unique value is repeated).
class Store {
 public:
  virtual ~Store() = default;

  // Creates an account, with its character when one is given, both or neither. E-mails are
  // unique without regard to case; so are character names.
  virtual int64_t createAccount(const std::string& email, const std::string& passwordHash,
                                const std::optional<StoredCharacter>& character) = 0;
  virtual std::optional<Account> findAccountByEmail(const std::string& email) = 0;
  virtual bool accountExists(int64_t accountId) = 0;
  // Removes the account with its character, friends and offers; false when there was none.
  virtual bool removeAccount(const std::string& email) = 0;

  virtual std::optional<StoredCharacter> findCharacterOfAccount(int64_t accountId) = 0;
  virtual std::optional<StoredCharacter> findCharacter(const std::string& characterId) = 0;

  // The character's friend list, oldest relation first.
  virtual std::vector<FriendEntry> friendsOf(const std::string& characterId) = 0;
  // Offers the character sent or received, oldest first.
  virtual std::vector<StoredNegotiation> negotiationsOf(const std::string& characterId) = 0;
};

}  // namespace gloomward::server
