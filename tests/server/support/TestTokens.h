#pragma once

#include <cstdint>
#include <string>

namespace gloomward::test {

// JWTs made apart from the server's code, to present it tokens it did not issue.

std::string base64Url(const std::string& bytes);

// header.payload.signature with an HMAC-SHA256 signature over header.payload under `secret`.
std::string signedToken(const std::string& headerJson, const std::string& payloadJson, const std::string& secret);

// A token for the account and token generation with the expiry given (Unix seconds).
std::string accountToken(int64_t accountId, const std::string& generation, int64_t expiresAt,
                         const std::string& secret);

// The token generation ("gen") a token carries.
std::string tokenGeneration(const std::string& token);

}  // namespace gloomward::test
