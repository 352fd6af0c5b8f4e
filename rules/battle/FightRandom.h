#pragma once

#include <cstdint>

struct lua_State;

namespace gloomward {

// The one generator of a fight (splitmix64): the scripts' math.random and the enemy's choice of
// skill both draw from it, so a seed and the same inputs give the same fight on every machine.
class FightRandom {
 public:
  explicit FightRandom(uint64_t seed) : state_(seed) {}

  uint64_t Next();
  // In [0, 1), 53 bits.
  double Unit();
  // In [0, count); count > 0.
  uint64_t Below(uint64_t count);

  // Makes math.random of `state` draw from this generator (which must outlive the state) and
  // takes math.randomseed away, so no chunk can reseed the fight.
  void InstallInto(lua_State* state);

 private:
  uint64_t state_;
};

}  // namespace gloomward
