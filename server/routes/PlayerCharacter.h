#pragma once

#include <cstdint>
#include <functional>

#include "server/storage/Store.h"

namespace gloomward::server {

struct ServerContext;

// The caller's character; throws HttpRefusal 404 when the account has none yet.
StoredCharacter requirePlayerCharacter(Store& store, int64_t accountId);

// Alters the caller's character in one transaction (a throw leaves it unchanged) and answers it
// as written; throws HttpRefusal 404 when the account has none yet.
StoredCharacter changePlayerCharacter(Store& store, int64_t accountId,
                                      const std::function<void(StoredCharacter&)>& change);

// changePlayerCharacter with the character's energy and tickets first brought up to the
// server's time now, which `change` is handed as well.
StoredCharacter changeCurrentCharacter(const ServerContext& context, int64_t accountId,
                                       const std::function<void(StoredCharacter&, int64_t nowMs)>& change);

// changeCurrentCharacter that, in the same transaction, keeps `fight` open for the character with
// the seed of its randomness (the newest PENDING_FIGHTS_KEPT stay).
StoredCharacter changeCurrentCharacterOpeningFight(const ServerContext& context, int64_t accountId,
                                                   const FightOpening& fight, uint64_t seed,
                                                   const std::function<void(StoredCharacter&, int64_t nowMs)>& change);

// The trophies the caller's character ended the last season with; 404 as above.
int32_t requireLastSeasonTrophies(Store& store, int64_t accountId);

}  // namespace gloomward::server
