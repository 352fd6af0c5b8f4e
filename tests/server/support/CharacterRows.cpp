/*
 * Turns each change to a character into a single UPDATE through rows_, so a name that matches
 * nobody throws instead of passing unnoticed.
 */
#include "tests/server/support/CharacterRows.h"

namespace gloomward::test {

CharacterRows::CharacterRows(const std::filesystem::path& dataFolder) : rows_(dataFolder) {}

void CharacterRows::setField(const std::string& name, const std::string& field, const Json& value) const {
  // The field name becomes a path, "exp" giving "$.exp". json() parses the bound text, so 9 is
  // stored as a number and not as the string "9".
  rows_.changeOneRow("UPDATE characters SET record = json_set(record, '$.' || ?1, json(?2)) WHERE name = ?3",
                     {field, value.dump(), name});
}

void CharacterRows::setLastSeasonTrophies(const std::string& name, int trophies) const {
  // Values are bound as text, hence the cast.
  rows_.changeOneRow("UPDATE characters SET last_season_trophies = CAST(?1 AS INTEGER) WHERE name = ?2",
                     {std::to_string(trophies), name});
}

void CharacterRows::setInventory(const std::string& name, const Json& inventory) const {
  rows_.changeOneRow("UPDATE characters SET inventory = ?1 WHERE name = ?2", {inventory.dump(), name});
}

Json CharacterRows::record(const std::string& name) const {
  const auto text = rows_.readText("SELECT record FROM characters WHERE name = ?1", {name});
  return text ? Json::parse(*text) : Json();
}

}  // namespace gloomward::test
