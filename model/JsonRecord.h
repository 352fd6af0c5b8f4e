#pragma once

#include "model/Json.h"

// Defines the JSON mapping of a wire record in a .cpp file: every field written in declaration
// order, absent keys keeping the field's default, unknown keys ignored. The record's header
// declares the two functions it defines:
//   void to_json(Json& json, const Type& record);
//   void from_json(const Json& json, Type& record);
//
// This is the library's NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT for our Json type:
// Debian's 3.11.2 defines it for nlohmann::json only, whose objects sort their keys.
#define GLOOMWARD_JSON_RECORD(Type, ...)                                                    \
  void to_json(::gloomward::Json& nlohmann_json_j, const Type& nlohmann_json_t) {           \
    NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(NLOHMANN_JSON_TO, __VA_ARGS__))                \
  }                                                                                         \
  void from_json(const ::gloomward::Json& nlohmann_json_j, Type& nlohmann_json_t) {         \
    const Type nlohmann_json_default_obj{};                                                 \
    NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(NLOHMANN_JSON_FROM_WITH_DEFAULT, __VA_ARGS__)) \
  }
