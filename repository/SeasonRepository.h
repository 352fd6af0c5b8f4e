#pragma once

#include <functional>
#include <vector>

#include "model/League.h"

namespace gloomward {

// The arena leagues, loaded once at start-up.
class SeasonRepository {
 public:
  // GET "/season/leagues"; stores the list and calls `done`.
  static void LoadLeagues(std::function<void()> done);
  // By rising trophiesNeed, as the server sends them (the first is the lowest); empty before
  // loading.
  static const std::vector<League>& GetLeagues();

 private:
  static inline std::vector<League> leagues;
};

}  // namespace gloomward
