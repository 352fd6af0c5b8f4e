#pragma once

#include <functional>
#include <optional>

#include "model/GameParams.h"

namespace gloomward {

// The server parameters, read once per start-up road.
class ParamsRepository {
 public:
  // GET "/params"; stores the record, then calls `success`.
  static void LoadParams(std::function<void()> success);
  // Throws std::logic_error "GameParams not loaded yet." before the first answer.
  static const GameParams& GetParams();

 private:
  static inline std::optional<GameParams> gameParams;
};

}  // namespace gloomward
