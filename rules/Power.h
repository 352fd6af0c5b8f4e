#pragma once

#include <cstdint>

#include "model/Attr.h"

namespace gloomward {

// A fighter's power rating: atk × 1.5 + def × 1.4 + hp × 0.5 + agi × 1.4 + (magic + dodge +
// critical) × 2, summed in doubles in that order and truncated toward zero; a sum beyond the
// int32 range gives the nearest int32 limit.
int32_t PowerOf(const Attr& attr);

}  // namespace gloomward
