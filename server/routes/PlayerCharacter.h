#pragma once

#include <cstdint>

#include "server/storage/Store.h"

namespace gloomward::server {

// The caller's character; throws HttpRefusal 404 when the account has none yet.
StoredCharacter requirePlayerCharacter(Store& store, int64_t accountId);

}  // namespace gloomward::server
