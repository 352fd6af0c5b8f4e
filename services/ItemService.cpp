#include "services/ItemService.h"

#include <algorithm>

namespace gloomward {

bool ItemService::IsBody(std::string_view code) { return std::ranges::find(body, code) != body.end(); }

bool ItemService::IsWeapon(std::string_view code) { return std::ranges::find(weapons, code) != weapons.end(); }

}  // namespace gloomward
