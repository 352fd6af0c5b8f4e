#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "rules/battle/ActionType.h"

struct lua_State;

namespace gloomward {

// One thing that happened in a fight, as the scripts reported it.
struct BattleAction {
  int32_t value = 0;
  const ActionType* type = &ActionType::REGULAR;
  std::optional<std::string> targetId;  // absent counts as the player's side
  std::optional<std::string> idStatus;  // key of the status icon to add or remove
  std::optional<std::string> status;    // status type id of "add-status"
  Rgba color;
  std::string valueString;  // the floating text
  int32_t textSize = 40;

  BattleAction() = default;
  BattleAction(int32_t value, const ActionType& type, std::optional<std::string> targetId);

  // "[value={0}, type={1}, targetId={2}, idStatus={3}, status={4}]".
  std::string ToString() const;
  bool operator==(const BattleAction& other) const;
};

// The floating text of an action of that type and value.
std::string GetValueString(const ActionType& type, int32_t value);

// An action list longer than this is refused as a script error: no fight makes one.
constexpr size_t MAX_ACTIONS = 10'000;

// The action table at `index`, read with raw access only (no metamethod of the scripts runs).
// Throws std::runtime_error for an unknown type or, for "add-status", an unknown status.
BattleAction ToBattleAction(lua_State* state, int index);
// Every value of the table at `index` in sequence order; nothing for a value that is no table.
std::vector<BattleAction> ToBattleActionList(lua_State* state, int index);

}  // namespace gloomward
