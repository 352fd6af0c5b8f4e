#include "server/battle/CharacterFighter.h"

#include <algorithm>

#include "rules/Attributes.h"
#include "rules/Builds.h"
#include "rules/Skills.h"
#include "rules/battle/Fighters.h"
#include "server/catalogue/Catalogue.h"
#include "server/game/PublicViews.h"

namespace gloomward::server {
namespace {

const Skill* findSkill(const Catalogue& catalogue, const std::string& id) {
  const auto found = std::ranges::find(catalogue.skills, id, &Skill::id);
  return found == catalogue.skills.end() ? nullptr : &*found;
}

std::vector<Skill> passiveSkills(const PlayerChar& record, const Catalogue& catalogue) {
  std::vector<Skill> passives;
  for (const SkillAcquired& owned : record.skills) {
    const Skill* skill = findSkill(catalogue, owned.id);
    if (skill && IsPassive(*skill)) passives.push_back(*skill);
  }
  return passives;
}

}  // namespace

Attr characterAttr(const StoredCharacter& character, const Catalogue& catalogue) {
  const PlayerChar& record = character.record;
  const auto mount = std::ranges::find(catalogue.mounts, record.mount, &MountDetails::id);
  AttrSources sources{mount == catalogue.mounts.end() ? nullptr : &*mount, passiveSkills(record, catalogue), {}};
  for (const int32_t id : record.relics) {
    const auto relic = std::ranges::find(catalogue.relics, id, &Relic::id);
    if (relic != catalogue.relics.end()) sources.relics.push_back(*relic);
  }
  // A failing effect is skipped, as on the client.
  return CharacterAttr(publicValues(character), record.GetMaxLevel(), catalogue, sources, nullptr);
}

FighterVO characterFighter(const StoredCharacter& character, const Catalogue& catalogue) {
  PlayerFighterInput input;
  input.attr = characterAttr(character, catalogue);
  input.build = GetSelected(character.record.builds);
  input.passive = passiveSkills(character.record, catalogue);
  return CreatePlayerVO(input, [&](const std::string& id) { return findSkill(catalogue, id); });
}

}  // namespace gloomward::server
