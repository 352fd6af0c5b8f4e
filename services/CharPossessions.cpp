/*
 * Reads and changes the skills, NPC levels, mounts, relics and races held in a character record.
 * The record stores ids, and the catalogue repositories turn them into full entries, with unknown
 * skill and relic ids left out. The changing functions edit the record in memory and check neither
 * cost nor permission, so that must be settled before they are called.
 */
#include "services/CharPossessions.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include "repository/MountRepository.h"
#include "repository/RelicRepository.h"
#include "repository/SkillsRepository.h"
#include "rules/Races.h"
#include "rules/Skills.h"
#include "services/CharLevel.h"
#include "services/SkillQueries.h"

namespace gloomward {
namespace {

template <class List, class Value>
bool holds(const List& list, const Value& value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

// Returns copies, so the result stays usable apart from the catalogue. The null test must come
// before IsPassive, which needs a real skill.
std::vector<Skill> passiveSkills(const std::vector<SkillAcquired>& owned) {
  std::vector<Skill> passives;
  for (const SkillAcquired& entry : owned) {
    const Skill* skill = SkillsRepository::GetSkill(entry.id);
    if (skill && IsPassive(*skill)) passives.push_back(*skill);
  }
  return passives;
}

std::vector<Relic> relics(const std::vector<int32_t>& ids) {
  std::vector<Relic> list;
  for (const int32_t id : ids)
    if (const Relic* relic = RelicRepository::GetRelic(id)) list.push_back(*relic);
  return list;
}

// Looks at the one character after the first underscore: "elf_Male" gives 'M' and is male, while
// "dark_elf_m" gives 'e' and is not. Without an underscore, or with nothing after it, the answer
// is false.
bool maleImage(const std::string& img) {
  const auto separator = img.find('_');
  if (separator == std::string::npos || separator + 1 >= img.size()) return false;
  return std::tolower(static_cast<unsigned char>(img[separator + 1])) == 'm';
}

}  // namespace

std::vector<Skill> GetPassiveSkills(const PlayerChar& character) { return passiveSkills(character.skills); }

std::vector<Skill> GetPassiveSkills(const CharValues& character) { return passiveSkills(character.skills); }

std::vector<Relic> GetRelics(const PlayerChar& character) { return relics(character.relics); }

std::vector<Relic> GetRelics(const CharValues& character) { return relics(character.relics); }

const MountDetails* GetMount(const PlayerChar& character) { return MountRepository::GetMount(character.mount); }

const MountDetails* GetMount(const CharValues& character) { return MountRepository::GetMount(character.mount); }

// The pointer leads into the character's skill vector, so appending a skill can invalidate it.
SkillAcquired* GetSkillAcquired(PlayerChar& character, const std::string& skillId) {
  auto owned = std::find_if(character.skills.begin(), character.skills.end(),
                            [&](const SkillAcquired& skill) { return skill.id == skillId; });
  return owned == character.skills.end() ? nullptr : &*owned;
}

bool HasSkillAcquired(const PlayerChar& character, const std::string& skillId) {
  return IsSkillUnlocked(skillId, character.skills);
}

// Raises the owned entry in place, so an id gets no second entry here. No upper level is enforced.
void AddOrUpdateSkillAcquired(PlayerChar& character, const std::string& skillId) {
  if (SkillAcquired* owned = GetSkillAcquired(character, skillId))
    ++owned->lv;
  else
    character.skills.push_back({skillId, 1});
}

// A level 5 character whose skills cost 6 points has 5 + 3 - 6 = 2 left.
int32_t GetSP(const PlayerChar& character) {
  // The catalogue only prices owned skills: a character without any needs none loaded.
  static const std::vector<Skill> NONE;
  const auto& catalogue = character.skills.empty() ? NONE : SkillsRepository::GetSkills();
  return AvailableSkillPoints(GetLv(character), character.skills, catalogue);
}

bool HasSP(const PlayerChar& character, int32_t count) { return GetSP(character) >= count; }

// Even a plain query adds an unknown NPC to the record. The reference leads into the vector, so a
// later call that adds another NPC can invalidate it.
LevelNPC& GetLevelNPC(PlayerChar& character, const std::string& npcId) {
  for (LevelNPC& level : character.npcs)
    if (level.name == npcId) return level;
  character.npcs.push_back({npcId, 1});
  return character.npcs.back();
}

// Appends without looking for a duplicate and leaves the mount in use unchanged; SetMount switches
// it.
void AddMount(PlayerChar& character, const std::string& mountId) { character.mounts.push_back(mountId); }

bool HasMount(const PlayerChar& character, const std::string& mountId) { return holds(character.mounts, mountId); }

// Ownership is not checked here; HasMount answers that.
void SetMount(PlayerChar& character, const std::string& mountId) {
  character.mount = mountId.empty() ? "none" : mountId;
}

bool HasRelic(const PlayerChar& character, int32_t relicId) { return holds(character.relics, relicId); }

void AddRelic(PlayerChar& character, int32_t relicId) { character.relics.push_back(relicId); }

bool IsRaceUnlocked(const PlayerChar& character, const std::string& officialName) {
  // The first argument, the race list, selects the rules' overload, so this is not a recursive
  // call.
  return IsRaceUnlocked(character.races, officialName);
}

// Stores the name as given, without testing whether it is already there.
void UnlockRace(PlayerChar& character, const std::string& officialName) { character.races.push_back(officialName); }

bool IsMale(const PlayerChar& character) { return maleImage(character.img); }

bool IsMale(const CharValues& character) { return maleImage(character.img); }

}  // namespace gloomward
