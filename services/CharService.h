#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "model/Attr.h"
#include "model/FightOpening.h"
#include "model/GameParams.h"
#include "model/League.h"
#include "model/PlayerChar.h"
#include "model/Price.h"

namespace gloomward {

// The rules around the player's character: level curve, power, map reach, energy and
// trophies, and the currency checks that show the missing-currency dialogs.
class CharService {
 public:
  // The loaded character. When none is loaded it shows the "char_not_loaded" error dialog
  // (its button returns to the splash scene) and throws std::logic_error
  // "GetPlayerChar - Char not loaded".
  static PlayerChar& GetPlayerChar();
  // GET "/chars" through the repository, then builds the regeneration counters of the stored
  // character from the server parameters, which must be loaded first (without them the
  // character stays without counters and an error is logged); then calls `done`.
  static void LoadChar(std::function<void()> done);
  // Stores `character` as the player character (replacing any other) with its counters built
  // from `params`; answers the stored record.
  static PlayerChar& StorePlayerChar(PlayerChar character, const GameParams& params);
  // The public values of the loaded character with the loaded inventory (empty when none);
  // no defence build and no skills.
  static CharValues GetPlayerCharValues();

  // Adds experience; true when the level rose.
  static bool AddExp(int32_t count);
  // At zero energy or less shows the "no_energy" dialog and asks nothing; otherwise asks the
  // server to open `fight` ("{}" names none), then takes the point off through the energy counter
  // and calls `success` with the seed the server drew for the fight.
  static void ConsumeOneEnergy(const FightOpening& fight, std::function<void(uint64_t seed)> success);
  // Whether the server opened a fight with this seed for an energy point and its end was not
  // taken yet; taking it forgets it, so one opening is reported once.
  static bool TakeOpenedFight(uint64_t seed);
  // An energy drink: adds `count` with no cap, then raises "ValuesUpdated".
  static void RecoverEnergyDrink(int32_t count);
  // When a character is loaded, asks for its trophies and sets them.
  static void UpdateTrophies();
  static void GetTrophiesLastSeason(std::function<void(int32_t)> success);
  static bool IsCharId(const std::string& id);

  // Experience needed for a level: 0 below level 2, else
  // ((lv − 2) × 0.65 + 1) × lv³ × 2.5 rounded half to even.
  static int64_t GetExpNeed(int32_t lv);
  // The highest level whose need is covered by `exp`, at least 1, capped at the loaded
  // character's maxLevel (also for other characters' experience).
  static int32_t GetLvFromExp(int32_t exp);
  // Weighted sum of the attributes truncated toward zero; 0 for none.
  static int32_t CalculatePower(const Attr* attr);
  // The player's power from the cached attributes; 0 before the first computation.
  static int32_t GetPower();
  // Forward to AttributeService.
  static Attr GetPlayerCharAttr();
  static Attr GetOtherCharAttr(const CharValues& values);
  // The map reach from the mapRange attribute; called whenever new attributes are cached.
  static void RecalcutaleMapRange(PlayerChar& character, const Attr& attr);

  // The league of the loaded character's trophies.
  static const League& GetLeague();
  // The last league, of those loaded, whose trophiesNeed the trophies reach; the first when
  // none does. Throws std::logic_error when no leagues are loaded.
  static const League& GetLeagueFromTrophies(int32_t trophies);

  // Whether the loaded character has the amount; when not, the currency's missing dialog.
  static bool HasCurrencyAmount(const Price& price);
  static bool HasGold(int32_t count);
  static bool HasGems(int32_t count);

 private:
  static inline std::optional<uint64_t> openedSeed;
};

}  // namespace gloomward
