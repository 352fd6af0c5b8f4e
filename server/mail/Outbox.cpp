/*
 * Keeps each outgoing mail as a file of its own: the constructor makes sure the folder is there,
 * and put() only builds a name from the time and a random part and leaves the writing to
 * writePrivateFile().
 */
#include "server/mail/Outbox.h"

#include <stdexcept>
#include <string>
#include <system_error>

#include "server/util/Files.h"
#include "server/util/RandomId.h"

namespace gloomward::server {

Outbox::Outbox(std::filesystem::path folder) : folder_(std::move(folder)) {
  std::error_code error;
  // create_directories() answers true only when it made the folder, so one that was already there
  // keeps the permissions it has.
  if (std::filesystem::create_directories(folder_, error) && !error) {
    std::filesystem::permissions(folder_, std::filesystem::perms::owner_all, std::filesystem::perm_options::replace,
                                 error);
  }
  if (error || !std::filesystem::is_directory(folder_)) {
    throw std::runtime_error("Cannot create the outbox folder " + folder_.string() + ": " +
                             (error ? error.message() : "a file of that name is in the way"));
  }
}

std::filesystem::path Outbox::put(std::string_view message, int64_t unixMillis) const {
  const std::filesystem::path file = folder_ / (std::to_string(unixMillis) + "-" + randomHexId(4) + ".eml");
  writePrivateFile(file, message);
  return file;
}

}  // namespace gloomward::server
