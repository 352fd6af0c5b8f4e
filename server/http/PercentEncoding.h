#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace gloomward::server {

// Decodes %XX escapes (and "+" as a space when `plusIsSpace`, as in a query). Nothing when an
// escape is malformed or the text holds NUL, raw or escaped.
std::optional<std::string> percentDecode(std::string_view text, bool plusIsSpace = false);

}  // namespace gloomward::server
