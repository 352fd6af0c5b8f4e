#pragma once

#include <nlohmann/json.hpp>

// One JSON mapping per wire record: every field written in declaration order, absent keys
// keeping the field's default, unknown keys ignored.
//
// This is the library's NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT made generic over the
// JSON type, as the library itself does from 3.11.3 on. Debian's 3.11.2 defines it for
// nlohmann::json only, whose objects sort their keys; the wire needs nlohmann::ordered_json.
#define GLOOMWARD_JSON_RECORD(Type, ...)                                                        \
  template <typename BasicJsonType,                                                             \
            nlohmann::detail::enable_if_t<nlohmann::detail::is_basic_json<BasicJsonType>::value, \
                                          int> = 0>                                             \
  void to_json(BasicJsonType& nlohmann_json_j, const Type& nlohmann_json_t) {                   \
    NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(NLOHMANN_JSON_TO, __VA_ARGS__))                    \
  }                                                                                             \
  template <typename BasicJsonType,                                                             \
            nlohmann::detail::enable_if_t<nlohmann::detail::is_basic_json<BasicJsonType>::value, \
                                          int> = 0>                                             \
  void from_json(const BasicJsonType& nlohmann_json_j, Type& nlohmann_json_t) {                 \
    const Type nlohmann_json_default_obj{};                                                     \
    NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(NLOHMANN_JSON_FROM_WITH_DEFAULT, __VA_ARGS__))     \
  }

namespace gloomward {

// The JSON type of the wire: objects keep their keys in insertion order.
using Json = nlohmann::ordered_json;

}  // namespace gloomward
