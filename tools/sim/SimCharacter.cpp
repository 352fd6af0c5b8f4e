/*
 * Makes the player side of a simulated fight. MakeCharacter sums race and gear attributes, spends
 * skill points along a build's list, runs the bought passives over the attributes and hands the
 * result to CreatePlayerVO. The builds name skills by id alone, so costs and kinds come from the
 * loaded content.
 */
#include "tools/sim/SimCharacter.h"

#include <stdexcept>

#include "rules/Races.h"
#include "rules/battle/Fighters.h"
#include "rules/lua/LuaPassiveSkills.h"

namespace gloomward::sim {

const std::vector<SimBuild>& Builds() {
  // Built once and never changed, so references and pointers to its elements stay valid for the
  // whole run.
  static const std::vector<SimBuild> builds = {
      // What a new character owns.
      {"starter", {"war-heavy-strike"}},
      {"adventurer",
       {"adv-quick-shot", "adv-first-aid", "adv-keen-eye", "adv-poison-arrow", "adv-hardy", "adv-aimed-shot",
        "adv-evasion", "adv-snare", "adv-hunters-mark", "adv-second-wind", "adv-rain-of-arrows", "adv-pathfinder"}},
      {"warrior",
       {"war-heavy-strike", "war-toughness", "war-rend", "war-iron-skin", "war-second-breath", "war-whirlwind",
        "war-might", "war-berserk", "war-execute", "war-veteran", "war-taunt", "war-war-cry"}},
      {"mage",
       {"mag-firebolt", "mag-arcane-mind", "mag-spark", "mag-frost-lance", "mag-focus", "mag-ignite",
        "mag-chain-lightning", "mag-mana-shield", "mag-pyromancy", "mag-arcane-blast", "mag-meteor", "mag-ice-prison"}},
      {"assassin",
       {"ass-backstab", "ass-nimble", "ass-cheap-shot", "ass-envenom", "ass-quick-reflexes", "ass-hemorrhage",
        "ass-lethality", "ass-gouge", "ass-mark", "ass-toxicology", "ass-adrenaline", "ass-assassinate"}},
  };
  return builds;
}

const SimBuild& BuildNamed(const std::string& name) {
  for (const SimBuild& build : Builds())
    if (build.name == name) return build;
  throw std::out_of_range("no build named " + name);
}

Attr GearAt(int level) {
  // The new character's sword, tunic, trousers and sandals: atk 6, def 8, agi 2.
  const float grown = 1 + static_cast<float>(level - 1) / 4;
  // Fractions are dropped: at level 2 the factor 1.25 gives atk 7, def 10, agi 2; at level 5 the
  // set doubles to 12, 16, 4.
  Attr gear;
  gear.atk = static_cast<int32_t>(6 * grown);
  gear.def = static_cast<int32_t>(8 * grown);
  gear.agi = static_cast<int32_t>(2 * grown);
  return gear;
}

FighterVO MakeCharacter(const SimContent& content, const std::string& race, int level, const SimBuild& build) {
  PlayerFighterInput input;
  input.attr = RaceAttr(GetRaceRecord(race), level).Sum(GearAt(level));
  int points = level + 3;
  for (const auto& id : build.skills) {
    const Skill* skill = content.FindSkill(id);
    // An unknown or too costly skill is passed over without ending the buying, so a cheaper one
    // later in the list can still be bought.
    if (!skill || skill->cost > points) continue;
    points -= skill->cost;
    if (skill->tp == "p") {
      input.passive.push_back(*skill);
    } else if (input.build.size() < 6) {
      input.build.push_back(id);
    }
  }
  {
    // Passives run after the buying is done and before CreatePlayerVO, which gets the attributes
    // they have changed.
    LuaPassiveSkills passives(input.attr);
    for (const Skill& skill : input.passive) passives.ExecuteSkill(skill);
  }
  while (input.build.size() < 6) input.build.push_back(" ");
  return CreatePlayerVO(input, [&](const std::string& id) { return content.FindSkill(id); });
}

}  // namespace gloomward::sim
