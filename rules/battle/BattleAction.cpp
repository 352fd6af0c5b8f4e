/*
 * Turns the tables that battle scripts return into BattleAction values with their display text,
 * colour and size. ToBattleActionList walks the list and ToBattleAction reads one entry through
 * the field helpers, which tolerate missing or odd values, while an unknown type or a non-table
 * entry throws. The Lua stack is left as it was found, on success and when these functions throw.
 */
#include "rules/battle/BattleAction.h"

#include <cmath>
#include <limits>
#include <lua.hpp>
#include <stdexcept>

#include "rules/battle/StatusType.h"

namespace gloomward {
namespace {

// Names and keys are short; a longer text from the scripts is cut so that it cannot fill the
// client's memory or its messages.
constexpr size_t MAX_FIELD_BYTES = 256;

std::string field(const std::optional<std::string>& text) { return text ? *text : std::string(); }

// Casting a double outside the range of int32_t is undefined, so NaN becomes 0 and the ends are
// clamped first: 3e9 gives 2147483647, 12.9 gives 12 and -12.9 gives -12.
int32_t truncated(double value) {
  if (std::isnan(value)) return 0;
  if (value >= std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  if (value <= std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(value);  // toward zero
}

// Pushes t[name] for the table at `table` without metamethods.
int rawField(lua_State* state, int table, const char* name) {
  // The key is pushed before the table is read, which would shift a relative index; `table` must
  // therefore be absolute. The value found replaces the key, and the caller pops it.
  lua_pushstring(state, name);
  return lua_rawget(state, table);
}

int32_t numberField(lua_State* state, int table, const char* name) {
  const int type = rawField(state, table, name);
  int32_t value = 0;
  // Numeric text such as "15" is accepted as well. A missing field, another type or text that is
  // no number leaves 0.
  if (type == LUA_TNUMBER || type == LUA_TSTRING) {
    int isNumber = 0;
    const double number = lua_tonumberx(state, -1, &isNumber);
    if (isNumber) value = truncated(number);
  }
  lua_pop(state, 1);
  return value;
}

std::optional<std::string> textField(lua_State* state, int table, const char* name) {
  const int type = rawField(state, table, name);
  std::optional<std::string> text;
  if (type == LUA_TSTRING || type == LUA_TNUMBER) {
    size_t length = 0;
    const char* bytes = lua_tolstring(state, -1, &length);  // converts this copy only; no metamethod
    // Copied before the pop, after which Lua is free to collect the string.
    text.emplace(bytes, std::min(length, MAX_FIELD_BYTES));
  }
  lua_pop(state, 1);
  return text;
}

}  // namespace

// The first match decides the text: 12 as HEAL gives "+12", as POISON "12 Poison". Dodge and Imune
// drop the value, and types not named here show the bare number.
std::string GetValueString(const ActionType& type, int32_t value) {
  const std::string number = std::to_string(value);
  if (type == ActionType::CRITICAL) return number + " Critical";
  if (type == ActionType::MANA_SHIELD) return number + " Mana Shield";
  if (type == ActionType::HEAL) return "+" + number;
  if (type == ActionType::POISON) return number + " Poison";
  if (type == ActionType::BURN || type == ActionType::FIRE) return number + " Fire";
  if (type == ActionType::ICE) return number + " Ice";
  if (type == ActionType::LIGHTNING) return number + " Lightning";
  if (type == ActionType::BLEEDING) return number + " Bleeding";
  if (type == ActionType::DODGE) return "Dodge";
  if (type == ActionType::IMUNE) return "Imune";
  return number;
}

// Only the address of the type is kept, so it must outlive the action, as the ActionType constants
// do. The initialisers read the parameters, not the members of the same names, so they do not
// depend on member order.
BattleAction::BattleAction(int32_t value, const ActionType& type, std::optional<std::string> targetId)
    : value(value),
      type(&type),
      targetId(std::move(targetId)),
      color(type.color),
      valueString(GetValueString(type, value)),
      textSize(type == ActionType::CRITICAL || type == ActionType::DODGE || type == ActionType::IMUNE ? 50 : 40) {}

std::string BattleAction::ToString() const {
  return "[value=" + std::to_string(value) + ", type=" + type->ToString() + ", targetId=" + field(targetId) +
         ", idStatus=" + field(idStatus) + ", status=" + field(status) + "]";
}

bool BattleAction::operator==(const BattleAction& other) const {
  // Colour, text and size are left out because the constructor derives them from value and type.
  return value == other.value && *type == *other.type && targetId == other.targetId && idStatus == other.idStatus &&
         status == other.status;
}

BattleAction ToBattleAction(lua_State* state, int index) {
  // The list reader passes -1, which would mean another value as soon as a helper pushes its key.
  const int table = lua_absindex(state, index);
  const int32_t value = numberField(state, table, "value");
  const auto typeName = textField(state, table, "type");
  const auto targetId = textField(state, table, "targetId");
  const auto idStatus = textField(state, table, "idStatus");
  const auto status = textField(state, table, "status");
  const ActionType& type = ActionType::FindById(field(typeName));
  // An add-status action without a status is refused while the list is still being read, before
  // Battle handles any of it. The result of the lookup is not used.
  if (type == ActionType::ADD_STATUS) {
    if (!status) throw std::runtime_error("StatusType not found. id=");
    StatusType::FindById(*status);
  }
  BattleAction action(value, type, targetId);
  action.idStatus = idStatus;
  action.status = status;
  return action;
}

std::vector<BattleAction> ToBattleActionList(lua_State* state, int index) {
  std::vector<BattleAction> actions;
  const int table = lua_absindex(state, index);
  // An answer that is no table, such as nil, counts as no actions rather than as an error.
  if (lua_type(state, table) != LUA_TTABLE) return actions;
  const lua_Unsigned count = lua_rawlen(state, table);
  // Checked before the loop, so an overlong list fails before any entry is converted.
  if (count > MAX_ACTIONS)
    throw std::runtime_error("the scripts answered " + std::to_string(count) + " actions at once, more than " +
                             std::to_string(MAX_ACTIONS));
  for (lua_Unsigned i = 1; i <= count; ++i) {
    const bool isTable = lua_rawgeti(state, table, static_cast<lua_Integer>(i)) == LUA_TTABLE;
    try {
      if (!isTable) throw std::runtime_error("action " + std::to_string(i) + " of the list is no table");
      actions.push_back(ToBattleAction(state, -1));
    } catch (...) {
      // The helpers pop their own values before ToBattleAction can throw, so only the entry itself
      // is left to remove here.
      lua_pop(state, 1);
      throw;
    }
    lua_pop(state, 1);
  }
  return actions;
}

}  // namespace gloomward
