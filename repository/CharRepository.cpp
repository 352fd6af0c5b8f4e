#include "repository/CharRepository.h"

#include <string>
#include <utility>

#include "engine/core/Log.h"

namespace gloomward {
namespace {

std::string ToString(const PlayerChar& character) { return "id=" + character.id + ", nm=" + character.nm; }

}  // namespace

void CharRepository::LoadChar(std::function<void()> done) {
  repo.Get("/chars", [done = std::move(done)](PlayerChar character) {
    // A character always has an id; an answer without one holds no character.
    if (character.id.empty())
      playerChar.reset();
    else
      playerChar = std::move(character);
    engine::Log::info("Char Loaded. char=" + (playerChar ? ToString(*playerChar) : std::string()));
    if (done) done();
  });
}

PlayerChar* CharRepository::GetPlayerChar() { return playerChar ? &*playerChar : nullptr; }

void CharRepository::ClearPlayerChar() { playerChar.reset(); }

}  // namespace gloomward
