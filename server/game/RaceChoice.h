#pragma once

#include <optional>
#include <string>
#include <vector>

#include "model/PlayerChar.h"
#include "model/Price.h"

namespace gloomward::server {

// Refuses (std::invalid_argument, saying what was expected) a race code that is unknown or that
// `owned` does not open: the free races are open to all, the others once bought, the High Elf
// to nobody. A new character owns none.
void checkRaceOpen(const std::string& race, const std::vector<std::string>& owned);

// The sex of a creation image, which must be the race code + "_m" or "_f"; refuses any other.
std::string sexOfCreationImage(const std::string& race, const std::string& img);

// Refuses a sex other than "m" or "f".
void checkSex(const std::string& sex);

// Gives the character another race and look. Free while counted changes remain (one is taken),
// then while the free change is kept (it is used); otherwise `price` is paid, and without a
// price or enough to pay, nothing changes. The same race and sex again is refused.
void changeRace(PlayerChar& character, const std::string& race, const std::string& sex,
                const std::optional<Price>& price);

}  // namespace gloomward::server
