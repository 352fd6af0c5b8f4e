/*
 * Defines the JSON reading and writing of Attr from one member list, so a new field must be added
 * there too.
 */
#include "model/Attr.h"

#include "model/JsonRecord.h"

namespace gloomward {

GLOOMWARD_JSON_RECORD(Attr, hp, atk, def, agi, critical, dodge, magic, magicRes, poisonRes, fireRes, iceRes,
                      lightingRes, poisonDmg, fireDmg, lightingDmg, iceDmg, magicDef, fireDef, poisonDef, iceDef,
                      lightingDef, poisonAtk, fireAtk, lightingAtk, iceAtk, bonusGold, undeadDmg, mapRange, vampireDmg)

}  // namespace gloomward
