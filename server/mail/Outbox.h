#pragma once

#include <cstdint>
#include <filesystem>
#include <string_view>

namespace gloomward::server {

// The folder every mail the server sends is kept in, one file per mail, so a mail can be read
// even where no SMTP relay is set. Files are named "<Unix ms>-<random hex>.eml" (sorting by
// name sorts by time), readable by the owner only, and appear whole: they are written under
// "<name>.tmp" first and renamed.
class Outbox {
 public:
  // Creates the folder (owner-only) when it does not exist yet; throws std::runtime_error.
  explicit Outbox(std::filesystem::path folder);

  // Writes one message; answers its file. Throws std::runtime_error naming the file.
  std::filesystem::path put(std::string_view message, int64_t unixMillis) const;

 private:
  std::filesystem::path folder_;
};

}  // namespace gloomward::server
