/*
 * Loads the key that signs login tokens, or makes and stores one when the file does not exist yet.
 */
#include "server/auth/TokenSecret.h"

#include <sodium.h>
#include <stdexcept>

#include "server/util/Files.h"
#include "server/util/Log.h"

namespace gloomward::server {

std::string loadOrCreateTokenSecret(const std::filesystem::path& file) {
  if (std::filesystem::exists(file)) {
    if (restrictToOwner(file)) logInfo("Narrowed the permissions of " + file.string() + " to 0600");
    std::string secret = readFile(file);
    // Checked before use; a damaged file raises an error and is left as it is.
    if (secret.size() != TOKEN_SECRET_BYTES) {
      throw std::runtime_error("The token key " + file.string() + " holds " + std::to_string(secret.size()) +
                               " bytes, expected " + std::to_string(TOKEN_SECRET_BYTES) +
                               ". Delete it to make a new one (every login token then expires).");
    }
    return secret;
  }
  std::string secret(TOKEN_SECRET_BYTES, '\0');
  randombytes_buf(secret.data(), secret.size());
  // Stored before it is returned, so tokens signed with it still verify after a restart.
  writePrivateFile(file, secret);
  return secret;
}

}  // namespace gloomward::server
