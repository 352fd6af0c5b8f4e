/*
 * Creates the server's data folder when needed and loads the keys kept in it.
 */
#include "server/cli/DataFolder.h"

#include <system_error>

#include "server/auth/KeyFile.h"

namespace gloomward::server {

DataFolder::DataFolder(std::filesystem::path root) : root_(std::move(root)) {
  // A folder that already exists is taken as it is, permissions included.
  if (std::filesystem::is_directory(root_)) return;
  std::error_code error;
  std::filesystem::create_directories(root_, error);
  if (!error) {
    // Replaces the mode the folder was created with, leaving access to the owner alone. Both steps
    // report through error, so one test below covers them.
    std::filesystem::permissions(root_, std::filesystem::perms::owner_all, std::filesystem::perm_options::replace,
                                 error);
  }
  if (error) {
    throw std::runtime_error("Cannot create the data folder " + root_.string() + ": " + error.message());
  }
}

std::string DataFolder::loadTokenSecret() const { return loadOrCreateKeyFile(tokenSecret(), "every login token"); }

std::string DataFolder::loadDevicePasswordKey() const {
  return loadOrCreateKeyFile(devicePasswordKey(), "every device password: each device asks for a code again");
}

}  // namespace gloomward::server
