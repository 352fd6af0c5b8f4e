#pragma once

#include <cstdint>
#include <string>

#include "model/JsonFwd.h"
#include "model/MultiText.h"

namespace gloomward {

struct PriceGemShop {
  int32_t price = 0;     // for "cash", the store's price in cents
  std::string currency;  // a currency id; "cash" is real money
  std::string sku;
};

// What a product delivers.
struct GemShopProduct {
  std::string name;   // kind: "keys", "gold", "gem", "energy", "horn", a mount or a race code
  int32_t count = 0;  // how many
};

// One entry of the gem-shop catalogue.
struct ProductGemShop {
  std::string sku;
  PriceGemShop price;
  GemShopProduct product;
  MultiText name;
  MultiText desc;     // short description
  MultiText details;  // long description for the information panel; may be empty
};

// JSON mappings, defined in model/GemShop.cpp.
void to_json(Json& json, const PriceGemShop& record);
void from_json(const Json& json, PriceGemShop& record);
void to_json(Json& json, const GemShopProduct& record);
void from_json(const Json& json, GemShopProduct& record);
void to_json(Json& json, const ProductGemShop& record);
void from_json(const Json& json, ProductGemShop& record);

}  // namespace gloomward
