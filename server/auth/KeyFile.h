#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace gloomward::server {

// Bytes of each key the server keeps in its data folder.
inline constexpr size_t KEY_FILE_BYTES = 32;

// Reads a key from `file`, or makes one from the system's random source on first start and
// keeps it there, readable by its owner only. Throws std::runtime_error when the file exists
// but does not hold a key of the right size; `whatANewKeyEnds` tells the reader what deleting
// it to make a new one costs (say, "every login token").
std::string loadOrCreateKeyFile(const std::filesystem::path& file, std::string_view whatANewKeyEnds);

}  // namespace gloomward::server
