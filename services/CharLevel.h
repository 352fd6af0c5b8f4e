#pragma once

#include <cstdint>

#include "model/PlayerChar.h"

namespace gloomward {

// Level and experience of a character record, on the curve of CharService.
int32_t GetLv(const PlayerChar& character);
int32_t GetLv(const CharValues& values);
// Experience gained inside the current level.
int64_t GetExpCurrentLv(const PlayerChar& character);
int64_t GetExpCurrentLv(const CharValues& values);
// Experience between the current level and the next.
int64_t GetNeedToNextLv(const PlayerChar& character);
int64_t GetNeedToNextLv(const CharValues& values);
// Total experience the next level needs.
int64_t GetNext(const PlayerChar& character);

}  // namespace gloomward
