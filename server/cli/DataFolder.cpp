#include "server/cli/DataFolder.h"

#include <system_error>

namespace gloomward::server {

DataFolder::DataFolder(std::filesystem::path root) : root_(std::move(root)) {
  if (std::filesystem::is_directory(root_)) return;
  std::error_code error;
  std::filesystem::create_directories(root_, error);
  if (!error) {
    std::filesystem::permissions(root_, std::filesystem::perms::owner_all, std::filesystem::perm_options::replace,
                                 error);
  }
  if (error) {
    throw std::runtime_error("Cannot create the data folder " + root_.string() + ": " + error.message());
  }
}

}  // namespace gloomward::server
