#pragma once

#include "model/Attr.h"
#include "model/Mount.h"
#include "services/RaceType.h"

namespace gloomward {

// Runs the mount's effect on `attr` and answers it; a failing effect is logged and changes
// nothing further.
Attr& ApplyMount(const MountDetails& mount, Attr& attr);
// The race may ride the mount.
bool IsAvaliable(const MountDetails& mount, const RaceType& race);

}  // namespace gloomward
