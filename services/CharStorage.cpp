#include <stdexcept>
#include <utility>

#include "engine/core/Log.h"
#include "repository/CharRepository.h"
#include "repository/ParamsRepository.h"
#include "services/CharCounters.h"
#include "services/CharService.h"

namespace gloomward {
namespace {

// The parameters the counters are built from; null before GET "/params" answered.
const GameParams* loadedParams() {
  try {
    return &ParamsRepository::GetParams();
  } catch (const std::logic_error&) {
    return nullptr;
  }
}

}  // namespace

void CharService::LoadChar(std::function<void()> done) {
  CharRepository::LoadChar([done = std::move(done)] {
    if (PlayerChar* character = CharRepository::GetPlayerChar()) {
      if (const GameParams* params = loadedParams()) {
        RebuildCounters(*character, *params);
      } else {
        engine::Log::error(
            "Char loaded before the server parameters: energy and tickets will not regenerate. "
            "Load \"/params\" before \"/chars\".");
      }
    }
    if (done) done();
  });
}

PlayerChar& CharService::StorePlayerChar(PlayerChar character, const GameParams& params) {
  PlayerChar& stored = CharRepository::StorePlayerChar(std::move(character));
  // Bound to the stored record's own fields, so built only once it sits where it stays.
  RebuildCounters(stored, params);
  return stored;
}

}  // namespace gloomward
