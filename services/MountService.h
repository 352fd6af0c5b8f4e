#pragma once

#include "model/Attr.h"
#include "model/Mount.h"
#include "services/RaceType.h"

namespace gloomward {

class LuaPassiveSkills;

// Runs the mount's effect on `attr` and answers it; a failing effect is logged and changes
// nothing further. In `passives` when given (one interpreter for a whole computation), else in
// an interpreter of its own.
Attr& ApplyMount(const MountDetails& mount, Attr& attr, LuaPassiveSkills* passives = nullptr);
// The race may ride the mount.
bool IsAvaliable(const MountDetails& mount, const RaceType& race);

}  // namespace gloomward
