#pragma once

#include <cstdint>
#include <string>

#include "model/JsonRecord.h"

namespace gloomward {

// An amount in one currency.
struct Price {
  int32_t price = 0;
  std::string currency;  // currency id: "gold", "keys", "gem", "exp", "trophies", "cash", "ticket", "lcoin"
};

GLOOMWARD_JSON_RECORD(Price, price, currency)

}  // namespace gloomward
