/*
 * Keeps the server parameters in an optional; a later load assigns over them, so references from
 * GetParams then show the new values.
 */
#include "repository/ParamsRepository.h"

#include <stdexcept>

#include "net/Repository.h"

namespace gloomward {

void ParamsRepository::LoadParams(std::function<void()> success) {
  Repository<GameParams>().Get("/params", [success = std::move(success)](const GameParams& params) {
    gameParams = params;
    if (success) success();
  });
}

const GameParams& ParamsRepository::GetParams() {
  if (!gameParams) throw std::logic_error("GameParams not loaded yet.");
  return *gameParams;
}

}  // namespace gloomward
