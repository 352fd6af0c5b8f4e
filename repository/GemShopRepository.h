#pragma once

#include <functional>
#include <string>
#include <vector>

#include "model/GemShop.h"

namespace gloomward {

// The gem-shop catalogue, loaded once at start-up.
class GemShopRepository {
 public:
  // GET "/gem-shop"; stores the products, logs their number and calls `done`.
  static void LoadProducts(std::function<void()> done);
  // Empty before loading.
  static const std::vector<ProductGemShop>& GetProducts();
  // The product of that sku; nullptr when the catalogue has none (or is not loaded).
  static const ProductGemShop* GetFromSKU(const std::string& sku);

 private:
  static inline std::vector<ProductGemShop> products;
};

}  // namespace gloomward
