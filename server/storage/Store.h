#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "model/FightOpening.h"
#include "model/Inventory.h"
#include "model/PlayerChar.h"
#include "model/Price.h"
#include "model/Quadrant.h"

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
  std::string passwordHash;     // see DevicePasswords::check(); empty until a first verification
  std::string tokenGeneration;  // random; a token must carry it, so changing it ends every token
};

// A character as kept: its record and its inventory.
struct StoredCharacter {
  PlayerChar record;
  Inventory inventory;
  int32_t warHorns = 0;  // war horns blown whose monsters are not summoned yet; the server's own
};

// A map monster the server offers, with the moment it leaves (server clock, Unix ms).
struct MonsterOffer {
  Monster record;
  int64_t expiresMs = 0;
};

// A fight a character paid energy for and has not finished: what a win is checked against.
struct PendingFight {
  FightOpening fight;
  int64_t openedMs = 0;  // server clock, Unix ms
  uint64_t seed = 0;     // of the fight's randomness, drawn by the server
};

// A map monster as kept for the character it was sent to.
struct ServedMonster {
  int32_t monsterId = 0;            // catalogue id of the monster
  int64_t expiresMs = 0;            // when it leaves the map, server clock, Unix ms
  std::optional<int64_t> killedMs;  // when this character killed it; nothing while alive
};

// A won fight a character reports: the served monster it killed and the open fight it was.
struct WonFight {
  std::string hash;       // the served monster's hash
  int32_t monsterId = 0;  // catalogue id; the served monster's and the open fight's
  int32_t difficult = 0;  // the open fight's difficulty
  uint64_t seed = 0;      // the open fight's seed
  int64_t nowMs = 0;      // server clock, Unix ms
  int64_t graceMs = 0;    // how long after the monster left the map a win still counts
};

// How an attempt to grant a win ended. Only Granted changed anything.
enum class WinGrant { Granted, NoCharacter, NotServed, AlreadyKilled, Gone, NoOpenFight };

// What a player's request that shows the character reads: the account's token generation and
// its character, both as of one moment.
struct AccountCharacter {
  std::string tokenGeneration;
  std::optional<StoredCharacter> character;  // nothing when the account has none yet
  int64_t characterVersion = 0;              // of the character's row: another with every write of it
};

// A limit on how often something may be asked for: at most `limit` requests of `key` in any
// `windowMs` (a sliding window), counted apart for each `kind`.
struct RequestLimit {
  std::string kind;
  std::string key;
  int limit = 0;
  int64_t windowMs = 0;
};

// A request a limit refused: the index of the first limit that refused, and how long until it
// allows one more (ms).
struct RequestRefusal {
  size_t limit = 0;
  int64_t waitMs = 0;
};

// How an attempt to give an account its character ended.
enum class CharacterCreation { Created, AccountHasOne, NameTaken };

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
  // unique without regard to case; so are character names. Ids are never given twice, not even
  // after a removal.
  virtual int64_t createAccount(const std::string& email, const std::string& passwordHash,
                                const std::optional<StoredCharacter>& character) = 0;
  virtual std::optional<Account> findAccountByEmail(const std::string& email) = 0;
  // The account with this e-mail; one without a device password is made when there is none
  // (`created` tells).
  virtual Account findOrCreateAccount(const std::string& email, bool& created) = 0;
  // The account's token generation; nothing when there is no such account.
  virtual std::optional<std::string> tokenGenerationOf(int64_t accountId) = 0;
  // tokenGenerationOf and findCharacterOfAccount in one read; nothing when there is no such
  // account.
  virtual std::optional<AccountCharacter> findAccountCharacter(int64_t accountId) = 0;
  // Gives the account a new token generation, so that every token issued before is refused.
  virtual void renewTokenGeneration(int64_t accountId) = 0;
  // Replaces the account's device password: one device password per account.
  virtual void setPasswordHash(int64_t accountId, const std::string& passwordHash) = 0;
  // Replaces the hash only while it is still `expected`, so that moving a hash to a new form
  // never undoes a new verification that came in between; false when it had changed.
  virtual bool replacePasswordHash(int64_t accountId, const std::string& expected, const std::string& replacement) = 0;

  // Keeps a new verification code (its hash) for the account in place of any earlier one.
  virtual void replaceVerificationCode(int64_t accountId, const std::string& codeHash, int64_t expiresMs) = 0;
  // One try at the account's verification code. True when a code is kept, has not expired
  // (server clock, Unix ms) and its hash equals `codeHash` (compared in constant time); that
  // code is then gone. A wrong try is counted and the `maxWrongTries`-th one removes the code,
  // as does a try after it expired.
  virtual bool useVerificationCode(int64_t accountId, const std::string& codeHash, int64_t nowMs,
                                   int maxWrongTries) = 0;
  // Counts one request under each of `limits` when every one allows one more at `nowMs` (server
  // clock, Unix ms), in one step, so that requests at once, in this process or another, never
  // pass a limit together; otherwise counts nothing and answers the refusal. Requests that left
  // their window are forgotten.
  virtual std::optional<RequestRefusal> countRequest(const std::vector<RequestLimit>& limits, int64_t nowMs) = 0;
  // Removes the account with its character, friends and offers; false when there was none.
  virtual bool removeAccount(const std::string& email) = 0;

  // Gives the account its one character, unless it has one or the name is taken (without
  // regard to case); of two attempts at once for one account, one at most is created.
  virtual CharacterCreation createCharacter(int64_t accountId, const StoredCharacter& character) = 0;
  virtual std::optional<StoredCharacter> findCharacterOfAccount(int64_t accountId) = 0;
  virtual std::optional<StoredCharacter> findCharacter(const std::string& characterId) = 0;
  // Reads the account's character, lets `change` alter its record and inventory and writes both
  // back, in one transaction, so two requests cannot lose each other's change. A throw from
  // `change` leaves the character as it was. Answers the character as written; nothing when the
  // account has none.
  virtual std::optional<StoredCharacter> changeCharacterOfAccount(
      int64_t accountId, const std::function<void(StoredCharacter&)>& change) = 0;
  // changeCharacterOfAccount that, in the same transaction, keeps `fight` open for the
  // character, the newest `kept` of its open fights staying; a throw from `change` keeps neither.
  virtual std::optional<StoredCharacter> changeCharacterOpeningFight(
      int64_t accountId, const std::function<void(StoredCharacter&)>& change, const PendingFight& fight,
      size_t kept) = 0;
  // In one transaction: marks the served monster `won.hash` (of kind `won.monsterId`, alive,
  // not gone before `won.nowMs - won.graceMs`) killed, removes one open fight of that hash,
  // monster, difficulty and seed, and lets `change` alter the account's character as
  // changeCharacterOfAccount does. Of any number of attempts at one win, at once or in turn, one
  // at most is Granted; the others change nothing and say what was missing, checked in this
  // order: the character, the monster served (with that kind), not killed, not gone, the open
  // fight. A throw from `change` changes nothing.
  virtual WinGrant changeCharacterWinningFight(int64_t accountId, const WonFight& won,
                                               const std::function<void(StoredCharacter&)>& change) = 0;
  // The monster `hash` as kept for the character; nothing when it was never sent to it or is
  // forgotten.
  virtual std::optional<ServedMonster> findServedMonster(const std::string& characterId, const std::string& hash) = 0;
  // The character's open fights, oldest first.
  virtual std::vector<PendingFight> pendingFightsOf(const std::string& characterId) = 0;
  // The trophies the account's character ended the last arena season with (0 before its first
  // season ended); nothing when the account has no character.
  virtual std::optional<int32_t> lastSeasonTrophiesOfAccount(int64_t accountId) = 0;

  // The character's friend list, oldest relation first.
  virtual std::vector<FriendEntry> friendsOf(const std::string& characterId) = 0;
  // Offers the character sent or received, oldest first.
  virtual std::vector<StoredNegotiation> negotiationsOf(const std::string& characterId) = 0;

  // Keeps which of the quadrant's monsters the character was sent, for the check of a win, and
  // answers what to send: the offers it has not killed, then the war-horn monsters summoned
  // there for it that are neither killed nor gone at `nowMs`. Monsters gone an hour are forgotten.
  virtual std::vector<Monster> serveMonsters(const std::string& characterId, const std::string& quadrantId,
                                             const std::vector<MonsterOffer>& offers, int64_t nowMs) = 0;
  // Takes one war horn the account's character blew and keeps the monsters it summons in the
  // quadrant, in one step, so one horn summons once; false, keeping nothing, when none is left.
  virtual bool summonWarHornMonsters(int64_t accountId, const std::string& quadrantId,
                                     const std::vector<MonsterOffer>& monsters) = 0;
};

}  // namespace gloomward::server
