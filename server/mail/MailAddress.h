#pragma once

#include <string_view>

namespace gloomward::server {

// Longest address SMTP carries (RFC 5321: 254 characters in a path).
inline constexpr size_t MAX_MAIL_ADDRESS_LENGTH = 254;

// The client's test (an '@' that is not the first character, more than five characters) plus
// what keeps the address from changing the mail it goes into: no control characters, spaces
// or angle brackets (a line break would add headers or SMTP commands), and no more than
// MAX_MAIL_ADDRESS_LENGTH characters. Nothing else is checked; the mail itself tells.
bool isAcceptableMailAddress(std::string_view address);

}  // namespace gloomward::server
