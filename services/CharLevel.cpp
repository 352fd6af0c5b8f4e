#include "services/CharLevel.h"

#include "services/CharService.h"

namespace gloomward {
namespace {

int64_t currentLvExp(int32_t exp) { return exp - CharService::GetExpNeed(CharService::GetLvFromExp(exp)); }

int64_t needToNextLv(int32_t exp) {
  const int32_t lv = CharService::GetLvFromExp(exp);
  return CharService::GetExpNeed(lv + 1) - CharService::GetExpNeed(lv);
}

}  // namespace

int32_t GetLv(const PlayerChar& character) { return CharService::GetLvFromExp(character.exp); }
int32_t GetLv(const CharValues& values) { return CharService::GetLvFromExp(values.exp); }
int64_t GetExpCurrentLv(const PlayerChar& character) { return currentLvExp(character.exp); }
int64_t GetExpCurrentLv(const CharValues& values) { return currentLvExp(values.exp); }
int64_t GetNeedToNextLv(const PlayerChar& character) { return needToNextLv(character.exp); }
int64_t GetNeedToNextLv(const CharValues& values) { return needToNextLv(values.exp); }
int64_t GetNext(const PlayerChar& character) { return CharService::GetExpNeed(GetLv(character) + 1); }

}  // namespace gloomward
