#pragma once

#include <filesystem>
#include <string>

namespace gloomward::server {

// Bytes of the key that signs login tokens.
inline constexpr size_t TOKEN_SECRET_BYTES = 32;

// Reads the token-signing key from `file`, or makes one from the system's random source on
// first start and keeps it there, readable by its owner only. Throws std::runtime_error when
// the file exists but does not hold a key of the right size.
std::string loadOrCreateTokenSecret(const std::filesystem::path& file);

}  // namespace gloomward::server
