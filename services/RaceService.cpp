/*
 * Turns the race records that the rules unlock for a character into the client's RaceType objects.
 */
#include "services/RaceService.h"

#include <algorithm>

#include "rules/Races.h"

namespace gloomward {

std::vector<const RaceType*> GetRacesUnlocked(const PlayerChar& character) {
  std::vector<const RaceType*> races;
  for (const RaceRecord* record : GetRacesUnlocked(character.races)) races.push_back(&RaceType::Of(*record));
  return races;
}

bool IsRaceUnlock(const PlayerChar& character, const RaceType& race) {
  const std::vector<const RaceType*> races = GetRacesUnlocked(character);
  // Compares addresses, which works for the static objects that RaceType::Of returns; a copied
  // RaceType would not be found.
  return std::ranges::find(races, &race) != races.end();
}

}  // namespace gloomward
