#include "repository/RewardRepository.h"

#include <utility>

#include "net/Repository.h"

namespace gloomward {

void RewardRepository::LoadChests(std::function<void()> done) {
  Repository<ChestDetails>().GetList("/reward/chests", [done = std::move(done)](std::vector<ChestDetails> list) {
    chests = std::move(list);
    if (done) done();
  });
}

const std::vector<ChestDetails>& RewardRepository::GetChests() { return chests; }

}  // namespace gloomward
