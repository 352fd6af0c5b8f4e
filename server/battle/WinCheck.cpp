/*
 * Checks a reported win and pays its loot. readWinClaim turns the path's text into a claim;
 * grantWin compares the claim with what the store knows of the monster and the opened fight,
 * builds both fighters from the server's own data and replays the record. The store changes in one
 * call at the very end, so a refusal before it leaves the character as it was. That call judges
 * the win again, because another request may have taken it during the replay.
 */
#include "server/battle/WinCheck.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "rules/Regeneration.h"
#include "rules/battle/Fighters.h"
#include "server/battle/CharacterFighter.h"
#include "server/battle/FightReplay.h"
#include "server/battle/ServerLuaHost.h"
#include "server/catalogue/Catalogue.h"
#include "server/game/FightOpenings.h"
#include "server/game/LootRolls.h"
#include "server/routes/PlayerCharacter.h"
#include "server/routes/Routes.h"
#include "server/routes/RuleRefusal.h"
#include "server/util/Clock.h"

namespace gloomward::server {
namespace {

// The cast is needed because isalnum is undefined for negative values, which a plain char can have
// for bytes above 127.
bool isMapHashCharacter(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.' || c == ':';
}

// Takes the whole text as one decimal number or refuses it. from_chars skips no spaces and takes
// no plus sign, so " 5" and "+5" fail; "12a" fails because reading stops before the end, and
// "99999999999" because it doesn't fit 32 bits. The message quotes at most 32 characters of the
// input.
int32_t pathNumber(const std::string& text, const char* what, int32_t low, int32_t high) {
  int32_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size() || value < low || value > high) {
    throw HttpRefusal(400, std::string("The ") + what + " is a whole number from " + std::to_string(low) + " to " +
                               std::to_string(high) + ", not \"" + text.substr(0, 32) + "\".");
  }
  return value;
}

// Answers a reference into the catalogue, so a caller may keep it as long as the catalogue lives;
// an unknown id is refused, not returned as null.
const MonsterKind& monsterKind(const Catalogue& catalogue, int32_t id) {
  const auto found = std::ranges::find(catalogue.monsters, id, [](const MonsterKind& kind) { return kind.record.id; });
  if (found == catalogue.monsters.end())
    throw HttpRefusal(400, "There is no monster with id " + std::to_string(id) + ".");
  return *found;
}

const Skill* findSkill(const Catalogue& catalogue, const std::string& id) {
  const auto found = std::ranges::find(catalogue.skills, id, &Skill::id);
  return found == catalogue.skills.end() ? nullptr : &*found;
}

// Tells the reasons apart by status: 409 for a monster killed already, 400 for a claim that
// doesn't fit what the map showed.
void requireServedAlive(Store& store, const std::string& characterId, const WinClaim& claim, int64_t nowMs) {
  const auto served = store.findServedMonster(characterId, claim.hash);
  if (!served) throw HttpRefusal(400, "The map never showed this character the monster " + claim.hash + ".");
  if (served->monsterId != claim.monsterId) {
    throw HttpRefusal(400, "The monster " + claim.hash + " is monster " + std::to_string(served->monsterId) + ", not " +
                               std::to_string(claim.monsterId) + ".");
  }
  if (served->killedMs) throw HttpRefusal(409, "The monster " + claim.hash + " is killed already.");
  // The grace is 300,000 ms: a monster that expired at 1,000,000 can still be claimed at 1,299,999
  // and is refused from 1,300,000 on.
  if (served->expiresMs <= nowMs - WIN_GRACE_MS) {
    throw HttpRefusal(400, "The monster " + claim.hash + " left the map more than " +
                               std::to_string(WIN_GRACE_MS / 60'000) + " minutes ago.");
  }
}

// Looks through the open fights twice, first without the seed and then with it, so that a fight
// never opened and a record with the wrong seed get different answers.
void requireOpenFight(Store& store, const std::string& characterId, const WinClaim& claim, uint64_t seed) {
  const auto fights = store.pendingFightsOf(characterId);
  const auto sameFight = [&](const PendingFight& open) {
    return open.fight.monsterHash == claim.hash && open.fight.monsterId == claim.monsterId &&
           open.fight.difficult == claim.difficulty;
  };
  if (std::ranges::none_of(fights, sameFight)) {
    // A copy of this win granted meanwhile took the fight with it.
    const auto served = store.findServedMonster(characterId, claim.hash);
    // Reads the monster afresh, since the fights were fetched after requireServedAlive looked at
    // it and a win may have been granted in between.
    if (served && served->killedMs) throw HttpRefusal(409, "The monster " + claim.hash + " is killed already.");
    throw HttpRefusal(400, "No energy point opened a fight with this monster at difficulty " +
                               std::to_string(claim.difficulty) + ": POST /chars/consumeEnergy comes first.");
  }
  // The seed must belong to a fight that matches the claim as well; the seed of another open fight
  // doesn't count.
  if (std::ranges::none_of(fights, [&](const PendingFight& open) { return sameFight(open) && open.seed == seed; })) {
    throw HttpRefusal(400, "The record's seed is not the one the server gave this fight.");
  }
}

// Answers for a grant the store turned down although the earlier checks passed. A missing fight is
// reported as a win granted already, since requireOpenFight had just found it. Call it only with a
// value other than Granted, which would end in the default's 404.
HttpRefusal lostRace(WinGrant grant) {
  switch (grant) {
    case WinGrant::AlreadyKilled:
    case WinGrant::NoOpenFight:
      return HttpRefusal(409, "This win was granted already.");
    case WinGrant::Gone:
      return HttpRefusal(400, "The monster left the map meanwhile.");
    default:
      return HttpRefusal(404, "This account has no character yet. Create one first.");
  }
}

}  // namespace

WinClaim readWinClaim(const std::string& hash, const std::string& monsterId, const std::string& difficulty) {
  // Tested first because "|" is not a map hash character: the general check below would refuse it
  // too, but without the word about dungeons.
  if (hash.find('|') != std::string::npos) {
    throw HttpRefusal(400, "Dungeon fights (a hash \"id|progress\") are not taken here yet: they come with dungeons.");
  }
  // Both numbers are read before the hash is checked, so with several bad parts the monster id is
  // reported first, then the difficulty, then the hash.
  WinClaim claim{hash, pathNumber(monsterId, "monster id", 1, 1'000'000), pathNumber(difficulty, "difficulty", 1, 5)};
  if (hash.empty() || hash.size() > MAX_MONSTER_HASH_LENGTH || !std::ranges::all_of(hash, isMapHashCharacter)) {
    throw HttpRefusal(400, "The monster's hash is 1 to 128 letters, digits and \"_-.:\", as the map sent it.");
  }
  return claim;
}

// The steps go from cheap to costly: comparisons and store lookups refuse most bad claims before
// fighters are built and a fight is replayed.
Loot grantWin(const ServerContext& context, int64_t accountId, const WinClaim& claim, const FightRecord& record) {
  // The enemy is powered up by the claim's difficulty and the loot is rolled by it, so the record
  // must not speak of another one.
  if (record.difficulty != claim.difficulty) {
    throw HttpRefusal(400, "The record's difficulty is " + std::to_string(record.difficulty) + "; the path says " +
                               std::to_string(claim.difficulty) + ".");
  }
  const Catalogue& catalogue = context.catalogue;
  const MonsterKind& monster = monsterKind(catalogue, claim.monsterId);
  const StoredCharacter character = requirePlayerCharacter(context.store, accountId);
  // One time for the whole request: the grace test, the counters and the store's own check all use
  // it, however long the replay takes.
  const int64_t nowMs = unixMillisNow();
  requireServedAlive(context.store, character.record.id, claim, nowMs);
  requireOpenFight(context.store, character.record.id, claim, record.seed);

  // Taken from the character as it was read for the replay; its gold bonus is used for the loot
  // further down.
  const Attr attr = characterAttr(character, catalogue);
  const FighterVO player = characterFighter(character, catalogue);
  const FighterVO enemy = CreateMonsterVO(PowerUpMonster(monster.record, claim.difficulty),
                                          [&](const std::string& id) { return findSkill(catalogue, id); });
  // Must come before the replay, whose work it bounds, and needs the player's fighter, whose build
  // the taps are checked against.
  refuseBrokenRule([&] { checkFightRecord(record, player); });
  {
    // Sets the inventory that skill requirements are tested against during the replay; the block
    // ends it right afterwards. Without it, skills that ask for a weapon would be refused and an
    // honest win could fail.
    ServerLuaHost::Wearer wearer(character.inventory);
    if (!replayEndsInEnemyDeath(player, enemy, record)) {
      throw HttpRefusal(400, "The fight replayed from the record does not end in the monster's death.");
    }
  }

  Loot loot;
  const WonFight won{claim.hash, claim.monsterId, claim.difficulty, record.seed, nowMs, WIN_GRACE_MS};
  // Passes the hash, kind, difficulty, seed, time and grace along so that the store can judge the
  // win once more as it grants it. The function works on the store's current character, not on the
  // copy read above, which may be out of date by now.
  const WinGrant grant = context.store.changeCharacterWinningFight(accountId, won, [&](StoredCharacter& stored) {
    CatchUpCounters(stored.record, catalogue.params, nowMs);
    loot = rollWinLoot(stored, monster, claim.difficulty, attr.bonusGold, catalogue, lootRandom());
  });
  // Comes before the return, so loot is answered only for a win that was granted.
  if (grant != WinGrant::Granted) throw lostRace(grant);
  return loot;
}

}  // namespace gloomward::server
