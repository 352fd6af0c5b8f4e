#pragma once

#include <nlohmann/json_fwd.hpp>

namespace gloomward {

// The JSON type of the wire: objects keep their keys in insertion order. Only named here, so
// that record headers can declare their mappings; code that builds or reads JSON values
// includes model/Json.h.
using Json = nlohmann::ordered_json;

}  // namespace gloomward
