#pragma once

#include <string>

#include "model/JsonFwd.h"

namespace gloomward {

// Body of POST "/chars/create/" + platform: the new character.
struct CreateCharVO {
  std::string name;
  std::string race;  // race code
  std::string img;   // race code + "_m" or "_f"
};

// JSON mappings, defined in model/CreateChar.cpp.
void to_json(Json& json, const CreateCharVO& record);
void from_json(const Json& json, CreateCharVO& record);

}  // namespace gloomward
