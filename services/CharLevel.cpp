/*
 * Answers level and experience questions for both character types by passing their experience to
 * the shared level rules. The loaded player's cap applies to other characters too, so a player
 * record must be loaded for the experience spans.
 */
#include "services/CharLevel.h"

#include "rules/Levels.h"
#include "services/CharService.h"

namespace gloomward {
namespace {

// Every character's level is read under the loaded player's cap.
int32_t maxLevel() { return CharService::GetPlayerChar().GetMaxLevel(); }

}  // namespace

int32_t GetLv(const PlayerChar& character) { return CharService::GetLvFromExp(character.exp); }
int32_t GetLv(const CharValues& values) { return CharService::GetLvFromExp(values.exp); }
int64_t GetExpCurrentLv(const PlayerChar& character) { return ExpIntoLevel(character.exp, maxLevel()); }
int64_t GetExpCurrentLv(const CharValues& values) { return ExpIntoLevel(values.exp, maxLevel()); }
int64_t GetNeedToNextLv(const PlayerChar& character) { return ExpAcrossLevel(character.exp, maxLevel()); }
int64_t GetNeedToNextLv(const CharValues& values) { return ExpAcrossLevel(values.exp, maxLevel()); }
// Asks for the level after the current one without applying the cap: at level 4 this is the total
// for level 5.
int64_t GetNext(const PlayerChar& character) { return CharService::GetExpNeed(GetLv(character) + 1); }

}  // namespace gloomward
