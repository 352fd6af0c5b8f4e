#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/Mount.h"
#include "model/NPCLevel.h"
#include "model/PlayerChar.h"
#include "model/Relic.h"
#include "model/Skill.h"

namespace gloomward {

// What a character owns besides currencies: skills and skill points, NPC levels, mounts,
// relics and races, all by id. Changes are made after the server confirmed them.

// The catalogue skills of the owned entries that are passive, in the order owned; ids the
// catalogue lacks are skipped. Throws as SkillsRepository::GetSkills.
std::vector<Skill> GetPassiveSkills(const PlayerChar& character);
std::vector<Skill> GetPassiveSkills(const CharValues& character);
// The catalogue relics of the character's relic ids; unknown ids are skipped.
std::vector<Relic> GetRelics(const PlayerChar& character);
std::vector<Relic> GetRelics(const CharValues& character);
// The catalogue entry of the mount in use; null on foot.
const MountDetails* GetMount(const PlayerChar& character);
const MountDetails* GetMount(const CharValues& character);

// The owned entry, or null.
SkillAcquired* GetSkillAcquired(PlayerChar& character, const std::string& skillId);
bool HasSkillAcquired(const PlayerChar& character, const std::string& skillId);
// A new skill at level 1, or one level more for an owned one.
void AddOrUpdateSkillAcquired(PlayerChar& character, const std::string& skillId);
// Level + 3 − the catalogue cost of every owned skill (rules/Skills.h). With skills owned it
// throws as SkillsRepository::GetSkills.
int32_t GetSP(const PlayerChar& character);
bool HasSP(const PlayerChar& character, int32_t count);

// The character's level of the NPC; an NPC never met is added at level 1 first.
LevelNPC& GetLevelNPC(PlayerChar& character, const std::string& npcId);

void AddMount(PlayerChar& character, const std::string& mountId);
bool HasMount(const PlayerChar& character, const std::string& mountId);
// An empty id puts the character on foot ("none").
void SetMount(PlayerChar& character, const std::string& mountId);

bool HasRelic(const PlayerChar& character, int32_t relicId);
void AddRelic(PlayerChar& character, int32_t relicId);

// By official name; the draconid also counts under its older name "draco".
bool IsRaceUnlocked(const PlayerChar& character, const std::string& officialName);
void UnlockRace(PlayerChar& character, const std::string& officialName);
// Female unless the part of img after the first "_" starts with "m" (any case).
bool IsMale(const PlayerChar& character);
bool IsMale(const CharValues& character);

}  // namespace gloomward
