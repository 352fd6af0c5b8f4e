#pragma once

#include <string_view>
#include <vector>

namespace gloomward::server {

// The parts of `text` between the separators, empty ones included: "a,,b" is "a", "", "b".
std::vector<std::string_view> splitAt(std::string_view text, char separator);

}  // namespace gloomward::server
