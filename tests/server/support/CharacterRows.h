#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "model/Json.h"
#include "tests/server/support/DatabaseRows.h"

namespace gloomward::test {

// Puts a character into a state no endpoint reaches yet (skills owned, trophies, deliveries,
// energy stamps, items looted) by writing straight into the server's database; the server reads the
// record again at the next request.
class CharacterRows {
 public:
  explicit CharacterRows(const std::filesystem::path& dataFolder);

  // Sets the record's top-level field `field` of the character named `name` to `value`.
  void setField(const std::string& name, const std::string& field, const Json& value) const;
  void setLastSeasonTrophies(const std::string& name, int trophies) const;
  // The stored record of the character named `name` (any case); null when there is none.
  Json record(const std::string& name) const;
  // Replaces the whole stored inventory of the character named `name`.
  void setInventory(const std::string& name, const Json& inventory) const;

 private:
  DatabaseRows rows_;
};

}  // namespace gloomward::test
