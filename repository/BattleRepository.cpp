/*
 * Reports a won fight to the server and passes on its loot.
 */
#include "repository/BattleRepository.h"

#include <utility>

#include "net/PathParam.h"
#include "net/Repository.h"

namespace gloomward {

void BattleRepository::Win(int32_t monsterId, const std::string& hash, int32_t difficulty, const FightRecord& record,
                           std::function<void(Loot)> success) {
  // The path takes the hash first, unlike the parameters: "ab", monster 7, difficulty 2 give
  // "/battle/win/ab/7/2".
  Repository<Loot>().Post(formatPath("/battle/win/{0}/{1}/{2}", hash, monsterId, difficulty), record,
                          Repository<Loot>::OnSuccess(std::move(success)));
}

}  // namespace gloomward
