/*
 * Converts gem-shop products to and from JSON; ProductGemShop nests the other two records.
 */
#include "model/GemShop.h"

#include "model/JsonRecord.h"

namespace gloomward {

GLOOMWARD_JSON_RECORD(PriceGemShop, price, currency, sku)
GLOOMWARD_JSON_RECORD(GemShopProduct, name, count)
GLOOMWARD_JSON_RECORD(ProductGemShop, sku, price, product, name, desc, details)

}  // namespace gloomward
