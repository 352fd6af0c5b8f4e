#include "services/RaceService.h"

#include <algorithm>

#include "services/CharPossessions.h"

namespace gloomward {

std::vector<const RaceType*> GetRacesUnlocked(const PlayerChar& character) {
  std::vector<const RaceType*> races(FREE_RACES.begin(), FREE_RACES.end());
  for (const RaceType* bought : {&RaceType::DRACONID, &RaceType::HIGH_ELF, &RaceType::DARK_ELF})
    if (IsRaceUnlocked(character, bought->officialName)) races.push_back(bought);
  return races;
}

bool IsRaceUnlock(const PlayerChar& character, const RaceType& race) {
  const std::vector<const RaceType*> races = GetRacesUnlocked(character);
  return std::ranges::find(races, &race) != races.end();
}

}  // namespace gloomward
