/*
 * Runs one simulated fight between a stored character and a shipped monster, using the server's
 * own catalogue, Lua host and fighter builder. The catalogue is loaded and the host installed on
 * the first fight, and both are shared by the later ones.
 */
#include "tests/server/support/ServerFights.h"

#include <algorithm>
#include <memory>
#include <mutex>

#include "rules/battle/Fighters.h"
#include "server/battle/CharacterFighter.h"
#include "server/battle/ServerLuaHost.h"
#include "server/catalogue/CatalogueLoader.h"

namespace gloomward::test {
namespace {

const server::Catalogue& shippedCatalogue() {
  static const server::Catalogue catalogue = server::loadCatalogue(GLOOMWARD_CONTENT_DIR);
  // The server's own host, reading the catalogue kept here for the life of the test program.
  static std::once_flag installed;
  // The host is given the catalogue itself, so that must be a static that outlives it; a second
  // install is ruled out by the flag.
  std::call_once(installed,
                 [] { LuaHost::install(std::make_unique<server::ServerLuaHost>(GLOOMWARD_SCRIPTS_DIR, catalogue)); });
  return catalogue;
}

}  // namespace

sim::FightResult fightAsTheServerBuildsIt(const PlayerChar& record, const Inventory& inventory, int32_t monsterId,
                                          int32_t difficulty, uint64_t seed) {
  const server::Catalogue& catalogue = shippedCatalogue();
  const server::StoredCharacter character{record, inventory};
  // monsterId must be the id of a shipped monster.
  const auto kind = std::ranges::find(catalogue.monsters, monsterId,
                                      [](const server::MonsterKind& monster) { return monster.record.id; });
  const auto find = [&](const std::string& id) -> const Skill* {
    const auto skill = std::ranges::find(catalogue.skills, id, &Skill::id);
    return skill == catalogue.skills.end() ? nullptr : &*skill;
  };
  // The difficulty changes the monster's record before the fighter is made from it.
  const FighterVO enemy = CreateMonsterVO(PowerUpMonster(kind->record, difficulty), find);
  // Stays in scope until the return, so it covers the building of the character's fighter and the
  // whole fight.
  server::ServerLuaHost::Wearer wearer(inventory);
  sim::FightResult result = sim::Fight(server::characterFighter(character, catalogue), enemy, seed);
  result.record.difficulty = difficulty;
  return result;
}

}  // namespace gloomward::test
