/*
 * Fills a static product list from one GET and answers lookups from it. Another load replaces the
 * contents, so a pointer from GetFromSKU must not be kept across it.
 */
#include "repository/GemShopRepository.h"

#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "net/Repository.h"

namespace gloomward {

void GemShopRepository::LoadProducts(std::function<void()> done) {
  Repository<ProductGemShop>().GetList("/gem-shop", [done = std::move(done)](std::vector<ProductGemShop> list) {
    products = std::move(list);
    engine::Log::info("Gem Shop: " + std::to_string(products.size()) + " Products loaded.");
    if (done) done();
  });
}

const std::vector<ProductGemShop>& GemShopRepository::GetProducts() { return products; }

const ProductGemShop* GemShopRepository::GetFromSKU(const std::string& sku) {
  // Scans by reference so the pointer aims into `products`; of duplicate skus the first wins.
  for (const ProductGemShop& product : products)
    if (product.sku == sku) return &product;
  return nullptr;
}

}  // namespace gloomward
