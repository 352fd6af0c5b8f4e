/*
 * Gives route handlers the caller's character, to read or to change, and turns an empty answer of
 * the store into one 404 that asks the player to create a character. changeCurrentCharacter()
 * wraps changePlayerCharacter() and catches the counters up before the handler's own change; the
 * fight-opening variant does the same over a store call that also takes the fight.
 */
#include "server/routes/PlayerCharacter.h"

#include "rules/Regeneration.h"
#include "server/catalogue/Catalogue.h"
#include "server/game/FightOpenings.h"
#include "server/http/Responses.h"
#include "server/routes/Routes.h"
#include "server/util/Clock.h"

namespace gloomward::server {
namespace {

HttpRefusal noCharacterYet() { return HttpRefusal(404, "This account has no character yet. Create one first."); }

}  // namespace

StoredCharacter requirePlayerCharacter(Store& store, int64_t accountId) {
  auto character = store.findCharacterOfAccount(accountId);
  if (!character) throw noCharacterYet();
  // Moves the character out of the optional; a plain `return *character` would copy it.
  return std::move(*character);
}

StoredCharacter changePlayerCharacter(Store& store, int64_t accountId,
                                      const std::function<void(StoredCharacter&)>& change) {
  auto character = store.changeCharacterOfAccount(accountId, change);
  if (!character) throw noCharacterYet();
  return std::move(*character);
}

StoredCharacter changeCurrentCharacter(const ServerContext& context, int64_t accountId,
                                       const std::function<void(StoredCharacter&, int64_t nowMs)>& change) {
  // The clock is read once, so the caught-up counters and the handler's change work with the same
  // moment.
  const int64_t nowMs = unixMillisNow();
  return changePlayerCharacter(context.store, accountId, [&](StoredCharacter& character) {
    CatchUpCounters(character.record, context.catalogue.params, nowMs);
    change(character, nowMs);
  });
}

StoredCharacter changeCurrentCharacterOpeningFight(const ServerContext& context, int64_t accountId,
                                                   const FightOpening& fight, uint64_t seed,
                                                   const std::function<void(StoredCharacter&, int64_t nowMs)>& change) {
  const int64_t nowMs = unixMillisNow();
  // The fight goes to the store in the same call as the change and carries the same time. With two
  // calls, a failure between them could keep one without the other.
  auto character = context.store.changeCharacterOpeningFight(
      accountId,
      [&](StoredCharacter& stored) {
        CatchUpCounters(stored.record, context.catalogue.params, nowMs);
        change(stored, nowMs);
      },
      {fight, nowMs, seed}, PENDING_FIGHTS_KEPT);
  if (!character) throw noCharacterYet();
  return std::move(*character);
}

int32_t requireLastSeasonTrophies(Store& store, int64_t accountId) {
  const auto trophies = store.lastSeasonTrophiesOfAccount(accountId);
  // The test is for a missing value, not for the number: 0 trophies are answered as 0 and not with
  // the 404.
  if (!trophies) throw noCharacterYet();
  return *trophies;
}

}  // namespace gloomward::server
