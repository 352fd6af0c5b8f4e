#pragma once

#include <string_view>

namespace gloomward {

// Equal when equal letter by letter with ASCII case folded (the invariant culture's rule for the
// names the scripts write).
bool EqualsIgnoringCase(std::string_view a, std::string_view b);

}  // namespace gloomward
