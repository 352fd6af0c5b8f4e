#pragma once

#include <cstdint>
#include <string_view>

namespace gloomward {

// An upper bound of the matching steps Lua's pattern functions take for `pattern` on a subject of
// `subjectLength` bytes: every start position, times the tries of every backtracking item (a
// '*', '+' or '-' repetition, a %b balance or a back-reference, each up to the subject's length
// plus one; '?' two), plus reading both. Saturates at INT64_MAX. A malformed pattern is bounded as
// far as it reads; Lua itself refuses it.
// `anchorable`: a leading '^' anchors the match to one start (find, match, gsub; not gmatch).
int64_t patternCost(int64_t subjectLength, std::string_view pattern, bool anchorable);

}  // namespace gloomward
