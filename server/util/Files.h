#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace gloomward::server {

// Reads a whole file; throws std::runtime_error naming the file when it cannot.
std::string readFile(const std::filesystem::path& file);

// Writes a file readable by its owner only (0600). The bytes go to a temporary file first and
// replace the target by rename, so a crash never leaves half a key behind.
void writePrivateFile(const std::filesystem::path& file, std::string_view bytes);

// Writes a file anyone may read (0644), by the same temporary-file-and-rename road.
void writePublicFile(const std::filesystem::path& file, std::string_view bytes);

// Creates a file readable by its owner only, whole or not at all, unless it exists already:
// answers false then and leaves it as it is. Of processes racing to create one file, one wins.
bool createPrivateFileOnce(const std::filesystem::path& file, std::string_view bytes);

// Makes sure a file holding a secret is readable by its owner only; answers true when it had
// to narrow the permissions.
bool restrictToOwner(const std::filesystem::path& file);

}  // namespace gloomward::server
