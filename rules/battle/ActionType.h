#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace gloomward {

struct Rgba {
  uint8_t r = 255, g = 255, b = 255, a = 255;
  bool operator==(const Rgba&) const = default;
};

// A kind of action the battle scripts report, by the name they write.
struct ActionType {
  std::string name;
  Rgba color;

  static const ActionType REGULAR, CRITICAL, DODGE, IMUNE, MAGIC, MANA_SHIELD, HEAL, POISON, BURN, ICE, FIRE, LIGHTNING,
      BLEEDING, DEAD, ADD_STATUS, REMOVE_STATUS;
  // Every type, in the order above.
  static const std::vector<const ActionType*>& All();
  // The first type whose name equals `name` ignoring case; throws std::runtime_error
  // "ActionType not found. name=" + name.
  static const ActionType& FindById(std::string_view name);

  // "[name=" + name + "]".
  std::string ToString() const;
  bool operator==(const ActionType& other) const { return name == other.name; }
};

}  // namespace gloomward
