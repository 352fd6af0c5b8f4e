#pragma once

#include <string>

#include "model/JsonFwd.h"

namespace gloomward {

// A text the server sends in both languages of the game.
struct MultiText {
  std::string en;  // English
  std::string pt;  // Brazilian Portuguese
};

// JSON mappings, defined in model/MultiText.cpp.
void to_json(Json& json, const MultiText& record);
void from_json(const Json& json, MultiText& record);

}  // namespace gloomward
