/*
 * Checks skills, skill trees, monsters, mounts and leagues, and runs the checks of all the other
 * catalogues. checkCatalogue calls the parts in a fixed order, and each rule goes through require
 * or fail, so the first broken one ends the whole check. Later code leans on this: once a rule has
 * passed, the lines after it use the value without testing again. The small helpers at the top
 * flatten the skill trees into lists of trees, columns and rows that can be looped over.
 */
#include "server/catalogue/CatalogueRules.h"

#include <algorithm>

#include "rules/Races.h"
#include "rules/Requirements.h"
#include "rules/battle/EffectNames.h"
#include "server/catalogue/ContentFiles.h"
#include "server/catalogue/RuleHelpers.h"
#include "server/game/GameCodes.h"

namespace gloomward::server {
namespace {

// A single space, not an empty text. checkSkillEntries refuses it as a skill id so that
// checkMonsters can accept it in a monster's skills without confusion.
constexpr const char* EMPTY_SKILL = " ";

// Gives a pointer into the catalogue's own list, or null when no skill has the id.
const Skill* findSkill(const Catalogue& catalogue, const std::string& id) {
  for (const auto& skill : catalogue.skills) {
    if (skill.id == id) return &skill;
  }
  return nullptr;
}

// Joins the code a skill carries in its tree field with the name used for that tree in messages.
// The tree is held by reference, so the Trees it came from must outlive this value.
struct NamedTree {
  const char* code;
  const char* field;
  const SkillTree& tree;
};

std::vector<NamedTree> namedTrees(const Trees& trees) {
  return {{"adv", "adventure", trees.adventure},
          {"war", "warrior", trees.warrior},
          {"mag", "mage", trees.mage},
          {"ass", "assassin", trees.assassin}};
}

// Pointers into the tree, so looping over columns and rows copies no skill lists; the tree must
// outlive the result.
std::vector<const SkillTreeColumn*> columns(const SkillTree& tree) { return {&tree.col1, &tree.col2, &tree.col3}; }

std::vector<const std::vector<std::string>*> rows(const SkillTreeColumn& column) {
  return {&column.row1, &column.row2, &column.row3, &column.row4, &column.row5};
}

bool treeHolds(const SkillTree& tree, const std::string& skillId) {
  for (const auto* column : columns(tree)) {
    for (const auto* row : rows(*column)) {
      if (std::find(row->begin(), row->end(), skillId) != row->end()) return true;
    }
  }
  return false;
}

// Must pass before checkTrees, which relies on the tree codes accepted here.
void checkSkillEntries(const Catalogue& catalogue) {
  UniqueIds ids(SKILLS_FILE);
  for (const auto& skill : catalogue.skills) {
    const std::string entry = idLabel("id", skill.id);
    ids.add(skill.id, entry);
    require(skill.id != EMPTY_SKILL, SKILLS_FILE, entry, "\" \" marks an empty build position; it is no skill id");
    requireTexts(SKILLS_FILE, entry, skill.nm, "nm");
    requireTexts(SKILLS_FILE, entry, skill.desc, "desc");
    require(isOneOf(skill.tree, SKILL_TREES), SKILLS_FILE, entry,
            "tree must be \"adv\", \"war\", \"mag\", \"ass\" or \"oth\"");
    require(isOneOf(skill.tp, SKILL_KINDS), SKILLS_FILE, entry, "tp must be \"a\", \"p\" or \"e\"");
    require(skill.en >= 0 && skill.cost >= 0 && skill.uses >= 0 && skill.cooldown >= 0, SKILLS_FILE, entry,
            "en, cost, uses and cooldown cannot be negative");
    require(!skill.effect.empty(), SKILLS_FILE, entry, "effect (Lua) is empty");
    // A skill may have no element, which is why NO_ELEMENT is let through before the element codes
    // are consulted.
    require(skill.element == NO_ELEMENT || IsEffectElement(skill.element), SKILLS_FILE, entry,
            "unknown element " + quote(skill.element));
    // The loop stops at its first turn, because fail throws; a skill with several unknown names
    // reports one at a time.
    for (const auto& problem : UnknownEffectNames(skill.effect)) fail(SKILLS_FILE, entry, problem);
    for (const auto& requirement : skill.require) {
      require(isOneOf(requirement, SKILL_REQUIREMENTS), SKILLS_FILE, entry,
              "unknown requirement " + quote(requirement));
    }
  }
}

// Checks both directions: each id in a tree must be a skill of that tree, and each enabled skill
// of a tree must be placed in it.
void checkTrees(const Catalogue& catalogue) {
  for (const auto& named : namedTrees(catalogue.trees)) {
    int columnNumber = 0;
    for (const auto* column : columns(named.tree)) {
      // Columns are counted from 1 to match the field names, so the mage tree's second column is
      // reported as "mage.col2".
      const std::string entry = std::string(named.field) + ".col" + std::to_string(++columnNumber);
      require(!column->name.empty(), SKILL_TREES_FILE, entry, "the column has no name");
      for (const auto* row : rows(*column)) {
        for (const auto& id : *row) {
          const Skill* skill = findSkill(catalogue, id);
          require(skill != nullptr, SKILL_TREES_FILE, entry, "names the unknown skill " + quote(id));
          // The skill can be used here without a null test because the rule above has already
          // thrown for an unknown id.
          require(skill->tree == named.code, SKILL_TREES_FILE, entry,
                  "the skill " + quote(id) + " belongs to the tree " + quote(skill->tree));
        }
      }
    }
  }
  for (const auto& skill : catalogue.skills) {
    // Skills of "oth" have no tree to stand in, and a disabled skill may be left out of its tree.
    if (skill.tree == "oth" || !skill.enable) continue;
    const auto trees = namedTrees(catalogue.trees);
    // The result is used without comparing it to end(), so the skill's tree code must be one that
    // namedTrees lists. checkSkillEntries has to run first for that.
    const auto own =
        std::find_if(trees.begin(), trees.end(), [&](const NamedTree& named) { return named.code == skill.tree; });
    require(treeHolds(own->tree, skill.id), SKILL_TREES_FILE, std::string(own->field),
            "the enabled skill " + quote(skill.id) + " has no place in its tree, so it could never be unlocked");
  }
}

void checkMounts(const Catalogue& catalogue) {
  UniqueIds ids(MOUNTS_FILE);
  for (const auto& mount : catalogue.mounts) {
    const std::string entry = idLabel("id", mount.id);
    ids.add(mount.id, entry);
    require(isOneOf(mount.id, MOUNTS), MOUNTS_FILE, entry, "a mount is \"horse\", \"wolf\" or \"dragon\"");
    require(!mount.races.empty(), MOUNTS_FILE, entry, "no race may ride it");
    for (const auto& race : mount.races) {
      require(IsRaceCode(race), MOUNTS_FILE, entry, "unknown race " + quote(race));
    }
    requireTexts(MOUNTS_FILE, entry, mount.name, "name");
    requireTexts(MOUNTS_FILE, entry, mount.description, "description");
    require(!mount.effect.empty(), MOUNTS_FILE, entry, "effect (Lua) is empty");
  }
  // The loop above refuses unknown and repeated mounts; this one refuses a list that lacks one of
  // the known mounts.
  for (const auto id : MOUNTS) {
    const bool present = std::any_of(catalogue.mounts.begin(), catalogue.mounts.end(),
                                     [&](const MountDetails& mount) { return mount.id == id; });
    require(present, MOUNTS_FILE, "", "the mount " + quote(id) + " is missing");
  }
}

void checkLeagues(const Catalogue& catalogue) {
  UniqueIds ids(LEAGUES_FILE);
  // Has to come before the next rule, since front() on an empty list is undefined.
  require(!catalogue.leagues.empty(), LEAGUES_FILE, "", "there must be at least one league");
  require(catalogue.leagues.front().trophiesNeed == 0, LEAGUES_FILE, "", "the first league starts at 0 trophies");
  // Starts below 0 so the first league, which needs 0 trophies, passes the rising test. With 0,
  // 100, 100 the third league is refused, because 100 is not above 100.
  int32_t previous = -1;
  for (const auto& league : catalogue.leagues) {
    const std::string entry = idLabel("id", std::to_string(league.id));
    ids.add(std::to_string(league.id), entry);
    require(!league.name.empty() && !league.img.empty(), LEAGUES_FILE, entry, "name and img are needed");
    require(league.trophiesNeed > previous, LEAGUES_FILE, entry,
            "leagues are listed by rising trophiesNeed, each above the one before");
    require(league.difficulty > 0, LEAGUES_FILE, entry, "difficulty must be above 0");
    require(league.reward.gold >= 0 && league.reward.keys >= 0 && league.reward.gems >= 0, LEAGUES_FILE, entry,
            "the reward cannot be negative");
    previous = league.trophiesNeed;
  }
}

}  // namespace

// Entries first, then trees: the tree check looks skills up by id and trusts their tree codes.
void checkSkills(const Catalogue& catalogue) {
  checkSkillEntries(catalogue);
  checkTrees(catalogue);
}

void checkMonsters(const Catalogue& catalogue) {
  UniqueIds ids(MONSTERS_FILE);
  for (const auto& monster : catalogue.monsters) {
    const MonsterBattle& record = monster.record;
    const std::string entry = idLabel("id", std::to_string(record.id));
    ids.add(std::to_string(record.id), entry);
    require(record.id > 0, MONSTERS_FILE, entry, "monster ids start at 1 (0 marks an empty slot)");
    require(!record.name.empty() && !record.img.empty(), MONSTERS_FILE, entry, "name and img are needed");
    require(record.attr.hp > 0, MONSTERS_FILE, entry, "attr.hp must be above 0");
    require(record.exp >= 0, MONSTERS_FILE, entry, "exp cannot be negative");
    require(!record.player && record.pvpPassiveSkills.empty(), MONSTERS_FILE, entry,
            "player and pvpPassiveSkills belong to arena opponents the client builds");
    // The same element rule covers both lists, so they are visited through pointers to avoid
    // copying them.
    for (const auto* codes : {&record.imunity, &record.week}) {
      for (const auto& code : *codes) {
        require(IsEffectElement(code), MONSTERS_FILE, entry,
                "imunity and week name the unknown element " + quote(code));
      }
    }
    for (const auto& skill : record.skills) {
      // An empty position is allowed among a monster's skills; any other text must be the id of a
      // catalogue skill.
      require(skill == EMPTY_SKILL || findSkill(catalogue, skill) != nullptr, MONSTERS_FILE, entry,
              "skills names the unknown skill " + quote(skill));
    }
    const MonsterRewards& rewards = monster.rewards;
    // Equal bounds are fine, so 5 to 5 is a fixed amount and 0 to 0 means no gold; 6 to 5 is
    // refused.
    require(rewards.goldMin >= 0 && rewards.goldMin <= rewards.goldMax, MONSTERS_FILE, entry,
            "gold needs 0 <= goldMin <= goldMax");
    requireLoot(catalogue, MONSTERS_FILE, entry, rewards.loot);
  }
}

void checkWorld(const Catalogue& catalogue) {
  checkMounts(catalogue);
  checkLeagues(catalogue);
}

// A part may rely on the rules of the parts before it, so moving a call can leave a later check
// working on values nobody has tested yet.
void checkCatalogue(const Catalogue& catalogue) {
  checkItems(catalogue);
  checkNewCharacter(catalogue);
  checkSkills(catalogue);
  checkMonsters(catalogue);
  checkShopsAndRewards(catalogue);
  checkWorld(catalogue);
  checkLoot(catalogue);
}

}  // namespace gloomward::server
