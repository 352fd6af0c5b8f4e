#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "model/Attr.h"

namespace gloomward {

// One attribute of an item instance. On the wire it is text: the code, a hyphen and the
// value in decimal ("dmg-12").
class ItemAttribute {
 public:
  std::string name;  // attribute code, "dmg", "hp", "cri", ...
  int32_t value = 0;

  ItemAttribute() = default;
  ItemAttribute(std::string name, int32_t value);
  // Empty text gives no name and value 0. Throws std::invalid_argument when the text has no
  // hyphen or the piece after the first hyphen is not a decimal integer.
  explicit ItemAttribute(const std::string& text);

  // The value on an item improved `lv` times: v + the rounded tenth of v per level (halves
  // to even), but at least one point per level.
  int32_t GetValuePrimary(int32_t lv) const;
  // "{name}-{GetValuePrimary(lv)}".
  std::string GetString(int32_t lv) const;
  bool IsNotEmpty() const;
  // The label of a secondary attribute: a fixed one for some codes, else the code in upper
  // case.
  std::string GetNameSecondary() const;
  // Adds the value to the member of `attr` the code stands for; an unknown code adds nothing.
  void AddTo(Attr& attr) const;
};

// One of the 16 codes an item attribute may carry: "hp", "dmg" (attack), "def", "agi", "cri",
// "dod", "magic", "magicr", "poisonr", "firer", "icer", "lightningr", "poisoni", "firei",
// "lightningi", "icei".
bool IsAttributeCode(std::string_view code);

}  // namespace gloomward
