#pragma once

#include "model/Attr.h"
#include "model/Mount.h"
#include "services/RaceType.h"

namespace gloomward {

// The race may ride the mount.
bool IsAvaliable(const MountDetails& mount, const RaceType& race);

}  // namespace gloomward
