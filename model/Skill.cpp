/*
 * Names the members that the JSON conversions cover for each skill record, with Trees nesting
 * SkillTree and that in turn nesting SkillTreeColumn.
 */
#include "model/Skill.h"

#include "model/JsonRecord.h"

namespace gloomward {

GLOOMWARD_JSON_RECORD(Skill, id, nm, desc, en, tree, tp, enable, cost, uses, element, cooldown, effect, require)
GLOOMWARD_JSON_RECORD(SkillAcquired, id, lv)
GLOOMWARD_JSON_RECORD(SkillTreeColumn, name, row1, row2, row3, row4, row5)
GLOOMWARD_JSON_RECORD(SkillTree, col1, col2, col3)
GLOOMWARD_JSON_RECORD(Trees, adventure, warrior, mage, assassin)
GLOOMWARD_JSON_RECORD(Builds, selected, b1, b2, b3, b4, b5)

}  // namespace gloomward
