#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace gloomward::server {

// Wrong tries after which a verification code stops working.
inline constexpr int MAX_WRONG_CODE_TRIES = 5;

// A new verification code: six decimal digits, uniform, from the system's random source.
// Needs sodium_init() to have run.
std::string newVerificationCode();

// What the store keeps of a code: a BLAKE2b hash of the account id and the code, in hex. The
// account id keeps one account's hashes from matching another's.
std::string verificationCodeHash(int64_t accountId, std::string_view code);

// A new device password: 32 bytes from the system's random source, in Base64 (44 characters).
std::string newDevicePassword();

}  // namespace gloomward::server
