/*
 * Looks for the race's officialName in the mount's list; an empty list admits no race.
 */
#include "services/MountService.h"

#include <algorithm>

namespace gloomward {

bool IsAvaliable(const MountDetails& mount, const RaceType& race) {
  return std::ranges::find(mount.races, race.officialName) != mount.races.end();
}

}  // namespace gloomward
