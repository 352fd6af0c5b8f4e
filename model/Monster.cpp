/*
 * Converts monster kinds to and from JSON, relying on the mappings of Attr and Skill for nested
 * values.
 */
#include "model/Monster.h"

#include "model/JsonRecord.h"

namespace gloomward {

GLOOMWARD_JSON_RECORD(MonsterBattle, id, name, img, difficult, attr, exp, power, types, imunity, week, skills,
                      pvpPassiveSkills, player)

}  // namespace gloomward
