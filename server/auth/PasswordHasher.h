#pragma once

#include <string>
#include <string_view>

namespace gloomward::server {

// Argon2id hash of a password in libsodium's self-describing text form (salt and cost
// included). Throws std::runtime_error when the machine lacks the memory the hash needs.
std::string hashPassword(std::string_view password);

// True when `password` is the one `hash` was made from.
bool verifyPassword(const std::string& hash, std::string_view password);

}  // namespace gloomward::server
