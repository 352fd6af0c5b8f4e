#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace gloomward::server {

// Standard Base64 with padding, on one line (the form of the client's pinned key).
std::string base64Encode(std::string_view bytes);

// URL-safe Base64 without padding, as the parts of a JWT.
std::string base64UrlEncode(std::string_view bytes);

// Decodes URL-safe Base64 without padding; nothing when the text is not exactly that.
std::optional<std::string> base64UrlDecode(std::string_view text);

}  // namespace gloomward::server
