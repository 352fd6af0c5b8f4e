#pragma once

#include <vector>

#include "model/Attr.h"
#include "model/Relic.h"

namespace gloomward {

bool HasEffect(const Relic& relic);
// Every requirement the relic lists is met by the player's own equipped items: "staff",
// "bow", "ddagger" (two daggers).
bool AbleToUse(const Relic& relic);

// The effects of relics on attribute sets.
class RelicService {
 public:
  // The effects of the loaded character's relics.
  static Attr& ApplyPlayerRelicEffects(Attr& attr);
  // Each usable relic with an effect, in list order; a failing effect is skipped with a log.
  static Attr& ApplyRelicEffects(Attr& attr, const std::vector<Relic>& relics);
};

}  // namespace gloomward
