#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace gloomward {

// A kind of status effect, by the id the scripts use; its icon is "Skills/Status/" + id.
struct StatusType {
  std::string id;
  std::string name;  // shown under the icon
  std::string img;

  static const StatusType POISON, BLEED, BURNING, FROZEN, SILENCE, STUN, TARGET, RAGE, WAR_CRY, SPEED_UP, SPEED_DOWN,
      DEF_UP, DEF_DOWN, ATK_UP, ATK_DOWN, HP_UP, HP_DOWN, DODGE_UP, MAGIC_RES_UP, BOW_ENCHANT;
  // Every type, in the order above; four have an empty id, name and picture.
  static const std::vector<const StatusType*>& All();
  // The first type whose id equals `id` ignoring case; throws std::runtime_error
  // "StatusType not found. id=" + id.
  static const StatusType& FindById(std::string_view id);
};

}  // namespace gloomward
