/*
 * Checks choices of race and sex and carries out a race change. The checks throw
 * std::invalid_argument and alter nothing; changeRace runs them first, settles the cost next and
 * writes the new race and image last, so a throw on the way leaves the old look in place.
 */
#include "server/game/RaceChoice.h"

#include <stdexcept>

#include "rules/Races.h"
#include "server/game/Payment.h"

namespace gloomward::server {

void checkRaceOpen(const std::string& race, const std::vector<std::string>& owned) {
  if (!IsRaceCode(race)) {
    throw std::invalid_argument("Unknown race \"" + race + "\"; expected human, orc, dwarf, elf, d-elf or draconid.");
  }
  const RaceRecord& record = GetRaceRecord(race);
  // Tested before ownership, so owning a race does not open one whose record is closed.
  if (!record.unlocked) throw std::invalid_argument("The race \"" + race + "\" cannot be played.");
  if (!IsFreeRace(record) && !IsRaceUnlocked(owned, race)) {
    throw std::invalid_argument("The race \"" + race +
                                "\" is locked: it is bought in the gem shop. Free races: human, orc, dwarf, elf.");
  }
}

void checkSex(const std::string& sex) {
  if (sex != "m" && sex != "f") throw std::invalid_argument("The sex is \"m\" or \"f\", not \"" + sex + "\".");
}

std::string sexOfCreationImage(const std::string& race, const std::string& img) {
  for (const char* sex : {"m", "f"})
    if (img == race + "_" + sex) return sex;
  throw std::invalid_argument("The image \"" + img + "\" does not match the race: expected \"" + race + "_m\" or \"" +
                              race + "_f\".");
}

void changeRace(PlayerChar& character, const std::string& race, const std::string& sex,
                const std::optional<Price>& price) {
  checkRaceOpen(race, character.races);
  checkSex(sex);
  const std::string img = race + "_" + sex;
  // Both are compared, so going from "orc_m" to "orc_f" counts as a change and costs the same as a
  // new race.
  if (character.race == race && character.img == img) {
    throw std::invalid_argument("The character is already of the race \"" + race + "\" with the look \"" + img +
                                "\": nothing to change.");
  }
  // With two counted changes and the free one left, three changes go through before a price is
  // asked.
  if (character.updateRaces > 0) {
    --character.updateRaces;
  } else if (character.updateRaceFree) {
    character.updateRaceFree = false;
  } else if (!price) {
    throw std::invalid_argument("No free race change is left and race changes are not for sale.");
  } else {
    // A throw from here skips the two assignments below.
    pay(character, *price, "A race change");
  }
  character.race = race;
  character.img = img;
}

}  // namespace gloomward::server
