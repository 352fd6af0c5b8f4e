/*
 * Gets a server key from its file, making the file on first start. A process that finds the file
 * there, or loses the race to create it, goes on to loadKeyFile() and uses the stored key.
 */
#include "server/auth/KeyFile.h"

#include <sodium.h>
#include <stdexcept>

#include "server/util/Files.h"
#include "server/util/Log.h"

namespace gloomward::server {

namespace {

std::string loadKeyFile(const std::filesystem::path& file, std::string_view whatANewKeyEnds) {
  // Narrowed before the key is read, so a file with wider permissions is corrected at each start.
  if (restrictToOwner(file)) logInfo("Narrowed the permissions of " + file.string() + " to 0600");
  std::string key = readFile(file);
  // A key of the wrong size stops the start instead of being replaced, since a new key has a cost
  // the operator should choose.
  if (key.size() != KEY_FILE_BYTES) {
    throw std::runtime_error("The key " + file.string() + " holds " + std::to_string(key.size()) + " bytes, expected " +
                             std::to_string(KEY_FILE_BYTES) + ". Delete it to make a new one (that ends " +
                             std::string(whatANewKeyEnds) + ").");
  }
  return key;
}

}  // namespace

std::string loadOrCreateKeyFile(const std::filesystem::path& file, std::string_view whatANewKeyEnds) {
  if (!std::filesystem::exists(file)) {
    std::string key(KEY_FILE_BYTES, '\0');
    randombytes_buf(key.data(), key.size());
    // Another process starting on this data folder may have made it first: then its key is the one.
    if (createPrivateFileOnce(file, key)) return key;
  }
  return loadKeyFile(file, whatANewKeyEnds);
}

}  // namespace gloomward::server
