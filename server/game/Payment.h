#pragma once

#include <string>

#include "model/PlayerChar.h"
#include "model/Price.h"

namespace gloomward::server {

// Takes `price` from the character as the client does: gold, keys, gems or golden keys
// ("lcoin"); spending keys earns one golden key per ten. Throws std::invalid_argument, and
// changes nothing, when the character has less than the price or the currency cannot pay.
void pay(PlayerChar& character, const Price& price, const std::string& forWhat);

}  // namespace gloomward::server
