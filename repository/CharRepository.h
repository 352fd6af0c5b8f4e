#pragma once

#include <functional>
#include <optional>
#include <string>

#include "model/CharProgress.h"
#include "model/CreateChar.h"
#include "model/FightOpening.h"
#include "model/PlayerChar.h"
#include "model/Reward.h"
#include "model/Skill.h"

namespace gloomward {

template <class T>
class Repository;  // net/Repository.h
struct GameResponse;

// The player's character: the single in-memory copy of the server's record. Features change
// it in place after the server confirmed their action. Failed requests go to the common error
// handling and never call `success`.
class CharRepository {
 public:
  // GET "/chars"; stores the answer as the player character, or no character when the answer
  // holds none (an account that has not made one yet), then calls `done`. The regeneration
  // counters are the character service's to build (CharService::LoadChar).
  static void LoadChar(std::function<void()> done);
  // Stores `character` as the player character with its map reach at the default, replacing
  // any other; answers the stored record, which stays where it is until replaced.
  static PlayerChar& StorePlayerChar(PlayerChar character);
  // The stored character; null when none is loaded or the account has none.
  static PlayerChar* GetPlayerChar();
  // Forgets the character (logout).
  static void ClearPlayerChar();

  // POST "/chars/create/" + the platform name: the account's new character. An HTTP error goes to
  // `error` (its text is the server's refusal); a network failure shows the connection dialog.
  static void CreateChar(const CreateCharVO& vo, std::function<void()> success,
                         std::function<void(const GameResponse&)> error);
  // POST "/chars/race/update/" + race code + "/" + sex ("m" or "f") with "{}". The server takes
  // the free change or the price; the caller reloads the character to see it.
  static void ChangeRace(const std::string& race, const std::string& sex, std::function<void()> success);

  // GET "/chars/" + charId: another character's public values.
  static void GetCharInfoFromId(const std::string& charId, std::function<void(CharValues)> success);
  // POST "/chars/builds".
  static void UpdateBuilds(const Builds& builds, std::function<void()> success);
  // POST "/chars/consumeEnergy" with the fight the point opens ("{}" names none); answers the
  // seed the server drew for it. The local count is the caller's to change.
  static void ConsumeEnergy(const FightOpening& fight, std::function<void(FightSeed)> success);
  // GET "/chars/trophies/updated".
  static void GetTrophies(std::function<void(TrophiesUpdated)> success);
  // GET "/chars/trophiesLastSeason/updated".
  static void GetTrophiesLastSeason(std::function<void(TrophiesUpdated)> success);
  // GET "/chars/stash/recover/" + elementId: the pending delivery, taken from the stash.
  static void GetStash(const std::string& elementId, std::function<void(Stash)> success);

 private:
  static const Repository<PlayerChar> repo;
  static inline std::optional<PlayerChar> playerChar;
};

}  // namespace gloomward
