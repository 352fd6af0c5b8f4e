#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/JsonFwd.h"
#include "model/Price.h"

namespace gloomward {

// The server parameters, answer of GET "/params".
struct GameParams {
  std::string version;                     // app version the server expects, "yyyy.mm.dd"
  bool IAPEnable = false;                  // store purchases enabled for every product
  std::vector<std::string> IAPEnableByID;  // product ids enabled when IAPEnable is false
  int32_t maxLevel = 0;
  int32_t timePerEnergyMinutes = 0;  // minutes per energy point regenerated
  int32_t timePerTicketMinutes = 0;  // minutes per arena ticket regenerated
  std::vector<int32_t> blacksmithLevelUpPrices;
  std::vector<double> blacksmithRarityMultiplier;
  std::vector<int32_t> blacksmithTierMultiplier;
  std::vector<Price> slotsPrices;  // price of backpack row n + 1 at index n
};

// JSON mappings, defined in model/GameParams.cpp.
void to_json(Json& json, const GameParams& record);
void from_json(const Json& json, GameParams& record);

}  // namespace gloomward
