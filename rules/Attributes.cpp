#include "rules/Attributes.h"

#include "rules/Equipment.h"
#include "rules/Levels.h"
#include "rules/Races.h"

namespace gloomward {

Attr GetBaseAttr(const CharValues& c, int32_t maxLevel, const ItemCatalogue& catalogue) {
  const Attr race = RaceAttr(GetRaceRecord(c.race), LevelFromExp(c.exp, maxLevel));
  return race.Sum(GetSumAttrEquiped(c.inventory, catalogue));
}

Attr CompleteAttr(const Attr& base, const std::vector<AttrModifier>& modifiers) {
  Attr result = base;
  for (const AttrModifier& modify : modifiers) result = result.Sum(modify(base).Sub(base));
  return result;
}

}  // namespace gloomward
