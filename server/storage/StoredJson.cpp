/*
 * Draws the random marks that tell token generations and row versions apart.
 */
#include "server/storage/StoredJson.h"

#include <sodium.h>

#include "server/util/RandomId.h"

namespace gloomward::server {

std::string newTokenGeneration() { return randomHexId(16); }

int64_t newRowVersion() {
  // 0 also means "not drawn yet", so a drawn 0 is drawn again.
  int64_t version = 0;
  while (version == 0) randombytes_buf(&version, sizeof version);
  return version;
}

}  // namespace gloomward::server
