/*
 * Keeps the one player character in a static optional and sends the character requests. LoadChar
 * fills or empties the optional from the server's answer; the other requests leave it as it is and
 * only report to their callbacks.
 */
#include "repository/CharRepository.h"

#include <stdexcept>
#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "net/None.h"
#include "net/PathParam.h"
#include "net/Repository.h"
#include "ui/VersionUtil.h"

namespace gloomward {

// Defined here because the header only forward-declares the Repository template.
const Repository<PlayerChar> CharRepository::repo{};

void CharRepository::LoadChar(std::function<void()> done) {
  repo.Get("/chars", [done = std::move(done)](PlayerChar character) {
    // A character always has an id; an answer without one holds no character.
    if (character.id.empty()) {
      // Drops a character loaded earlier too, so GetPlayerChar returns null by the time `done`
      // runs.
      playerChar.reset();
    } else {
      StorePlayerChar(std::move(character));
    }
    engine::Log::info("Char Loaded. char=" + (playerChar ? playerChar->ToString() : std::string()));
    if (done) done();
  });
}

PlayerChar& CharRepository::StorePlayerChar(PlayerChar character) {
  playerChar = std::move(character);
  // Set after the move, so it overrides whatever reach the incoming record carried.
  playerChar->mapRange = PlayerChar::DEFAULT_MAP_RANGE;
  return *playerChar;
}

// Points into the optional: once that is reset the pointer must not be used, so fetch it again
// after a load or a logout.
PlayerChar* CharRepository::GetPlayerChar() { return playerChar ? &*playerChar : nullptr; }

void CharRepository::ClearPlayerChar() { playerChar.reset(); }

void CharRepository::CreateChar(const CreateCharVO& vo, std::function<void()> success,
                                std::function<void(const GameResponse&)> error) {
  // The platform goes into the path and `vo` into the body. playerChar isn't touched, so the new
  // character appears there only after a load.
  Repository<None>().Post(formatPath("/chars/create/{0}", VersionUtil::GetPlatform()), vo,
                          Repository<None>::OnDone(std::move(success)), Repository<None>::OnError(std::move(error)));
}

void CharRepository::ChangeRace(const std::string& race, const std::string& sex, std::function<void()> success) {
  Repository<None>().Post(formatPath("/chars/race/update/{0}/{1}", race, sex),
                          Repository<None>::OnDone(std::move(success)));
}

void CharRepository::GetCharInfoFromId(const std::string& charId, std::function<void(CharValues)> success) {
  // The answer goes to the callback alone, so looking up another character can't replace the
  // stored one.
  Repository<CharValues>().Get(formatPath("/chars/{0}", charId), std::move(success));
}

void CharRepository::UpdateBuilds(const Builds& builds, std::function<void()> success) {
  Repository<None>().Post("/chars/builds", builds, Repository<None>::OnDone(std::move(success)));
}

void CharRepository::ConsumeEnergy(const FightOpening& fight, std::function<void(FightSeed)> success) {
  Repository<FightSeed>().Post("/chars/consumeEnergy", fight, Repository<FightSeed>::OnSuccess(std::move(success)));
}

void CharRepository::GetTrophies(std::function<void(TrophiesUpdated)> success) {
  Repository<TrophiesUpdated>().Get("/chars/trophies/updated", std::move(success));
}

void CharRepository::GetTrophiesLastSeason(std::function<void(TrophiesUpdated)> success) {
  Repository<TrophiesUpdated>().Get("/chars/trophiesLastSeason/updated", std::move(success));
}

void CharRepository::GetStash(const std::string& elementId, std::function<void(Stash)> success) {
  Repository<Stash>().Get(formatPath("/chars/stash/recover/{0}", elementId), std::move(success));
}

}  // namespace gloomward
