/*
 * Stores the arena leagues from one GET in the order received; nothing is sorted here, so readers
 * depend on the server's order.
 */
#include "repository/SeasonRepository.h"

#include <utility>

#include "net/Repository.h"

namespace gloomward {

void SeasonRepository::LoadLeagues(std::function<void()> done) {
  Repository<League>().GetList("/season/leagues", [done = std::move(done)](std::vector<League> list) {
    leagues = std::move(list);
    if (done) done();
  });
}

const std::vector<League>& SeasonRepository::GetLeagues() { return leagues; }

}  // namespace gloomward
