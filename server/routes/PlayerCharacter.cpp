#include "server/routes/PlayerCharacter.h"

#include "server/http/Responses.h"

namespace gloomward::server {

StoredCharacter requirePlayerCharacter(Store& store, int64_t accountId) {
  auto character = store.findCharacterOfAccount(accountId);
  if (!character) throw HttpRefusal(404, "This account has no character yet. Create one first.");
  return std::move(*character);
}

}  // namespace gloomward::server
