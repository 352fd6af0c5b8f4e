/*
 * Builds the values shown of a character from its record and a separately passed inventory. The
 * public form extends the basic one, so a field added to GetValues reaches both.
 */
#include "rules/PublicView.h"

namespace gloomward {

CharValues GetValues(const PlayerChar& character, const Inventory& inventory) {
  CharValues values;
  values.id = character.id;
  values.nm = character.nm;
  values.img = character.img;
  values.race = character.race;
  values.exp = character.exp;
  values.inventory = inventory;
  values.relics = character.relics;
  values.mount = character.mount;
  return values;
}

CharValues GetPublicValues(const PlayerChar& character, const Inventory& inventory) {
  CharValues values = GetValues(character, inventory);
  // Only b5 is taken from the builds.
  values.defenseBuild = character.builds.b5;
  values.skills = character.skills;
  return values;
}

}  // namespace gloomward
