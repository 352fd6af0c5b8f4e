#pragma once

#include <cstdint>

#include "model/JsonRecord.h"

namespace gloomward {

// The attribute set of characters, monsters, items, races and mounts.
struct Attr {
  int32_t hp = 0;        // health; life points are hp x 10
  int32_t atk = 0;       // attack (item code "dmg")
  int32_t def = 0;       // defence
  int32_t agi = 0;       // agility
  int32_t critical = 0;  // critical chance, percent
  int32_t dodge = 0;     // dodge chance, percent
  int32_t magic = 0;
  int32_t magicRes = 0;  // resistance to all elements, percent
  int32_t poisonRes = 0;  // percent
  int32_t fireRes = 0;    // percent
  int32_t iceRes = 0;     // percent
  int32_t lightingRes = 0;  // percent
  int32_t poisonDmg = 0;    // elemental damage bonus, percent
  int32_t fireDmg = 0;      // percent
  int32_t lightingDmg = 0;  // percent
  int32_t iceDmg = 0;       // percent
  int32_t magicDef = 0;     // battle scripts only
  int32_t fireDef = 0;      // battle scripts only
  int32_t poisonDef = 0;    // battle scripts only
  int32_t iceDef = 0;       // battle scripts only
  int32_t lightingDef = 0;  // battle scripts only
  int32_t poisonAtk = 0;    // flat elemental damage
  int32_t fireAtk = 0;
  int32_t lightingAtk = 0;
  int32_t iceAtk = 0;
  int32_t bonusGold = 0;  // extra gold dropped, percent
  int32_t undeadDmg = 0;  // battle scripts only
  int32_t mapRange = 0;   // extends the reach on the map
  int32_t vampireDmg = 0;  // battle scripts only
};

GLOOMWARD_JSON_RECORD(Attr, hp, atk, def, agi, critical, dodge, magic, magicRes, poisonRes, fireRes,
                      iceRes, lightingRes, poisonDmg, fireDmg, lightingDmg, iceDmg, magicDef,
                      fireDef, poisonDef, iceDef, lightingDef, poisonAtk, fireAtk, lightingAtk,
                      iceAtk, bonusGold, undeadDmg, mapRange, vampireDmg)

}  // namespace gloomward
