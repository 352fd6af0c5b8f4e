#pragma once

#include <string>

#include "model/JsonRecord.h"

namespace gloomward {

// A text the server sends in both languages of the game.
struct MultiText {
  std::string en;  // English
  std::string pt;  // Brazilian Portuguese
};

GLOOMWARD_JSON_RECORD(MultiText, en, pt)

}  // namespace gloomward
