/*
 * Lets scripts read and write Attr and FighterVO objects in place. A script value holds just a
 * pointer to the record; its metatable sends member access to index and newIndex, which find the
 * name in the type's Binding and let std::visit choose the conversion from the member's C++ type.
 * Offering another member of a supported kind therefore takes one more line in the Binding list.
 */
#include "battle/LuaRecords.h"

#include <lua.hpp>

#include <cmath>
#include <cstring>
#include <cstdint>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "battle/FighterVO.h"
#include "model/Attr.h"

namespace gloomward {

namespace {

// Ties the name a script uses to a pointer to member. The variant lists the supported kinds: a new
// one needs its own branch in index and in newIndex, where it would otherwise end in the "cannot
// be replaced" error.
template <class T>
struct Member {
  const char* name;
  std::variant<int32_t T::*, float T::*, bool T::*, std::string T::*, Attr T::*> field;
};

// Left undefined, so that using a record type without a specialisation fails to compile.
template <class T>
struct Binding;

template <>
struct Binding<Attr> {
  // Also the key of the type's metatable, by which self tells record types apart, so two bindings
  // must not share a name.
  static constexpr const char* NAME = "Attr";
  static const std::vector<Member<Attr>>& members() {
    static const std::vector<Member<Attr>> list = {
        {"hp", &Attr::hp},
        {"atk", &Attr::atk},
        {"def", &Attr::def},
        {"agi", &Attr::agi},
        {"critical", &Attr::critical},
        {"dodge", &Attr::dodge},
        {"magic", &Attr::magic},
        {"magicRes", &Attr::magicRes},
        {"poisonRes", &Attr::poisonRes},
        {"fireRes", &Attr::fireRes},
        {"iceRes", &Attr::iceRes},
        {"lightingRes", &Attr::lightingRes},
        {"poisonDmg", &Attr::poisonDmg},
        {"fireDmg", &Attr::fireDmg},
        {"lightingDmg", &Attr::lightingDmg},
        {"iceDmg", &Attr::iceDmg},
        {"magicDef", &Attr::magicDef},
        {"fireDef", &Attr::fireDef},
        {"poisonDef", &Attr::poisonDef},
        {"iceDef", &Attr::iceDef},
        {"lightingDef", &Attr::lightingDef},
        {"poisonAtk", &Attr::poisonAtk},
        {"fireAtk", &Attr::fireAtk},
        {"lightingAtk", &Attr::lightingAtk},
        {"iceAtk", &Attr::iceAtk},
        {"bonusGold", &Attr::bonusGold},
        {"undeadDmg", &Attr::undeadDmg},
        {"mapRange", &Attr::mapRange},
        {"vampireDmg", &Attr::vampireDmg},
    };
    return list;
  }
};

template <>
struct Binding<FighterVO> {
  static constexpr const char* NAME = "FighterVO";
  static const std::vector<Member<FighterVO>>& members() {
    static const std::vector<Member<FighterVO>> list = {
        {"id", &FighterVO::id},
        {"name", &FighterVO::name},
        {"hp", &FighterVO::hp},
        {"hpMax", &FighterVO::hpMax},
        {"mana", &FighterVO::mana},
        {"mshield", &FighterVO::mshield},
        {"skillFrequence", &FighterVO::skillFrequence},
        {"type", &FighterVO::type},
        {"stun", &FighterVO::stun},
        {"silence", &FighterVO::silence},
        {"attr", &FighterVO::attr},
        {"timeLeftToAtk", &FighterVO::timeLeftToAtk},
        {"timeLeftToSkill", &FighterVO::timeLeftToSkill},
        {"attackDelay", &FighterVO::attackDelay},
        {"skillDelay", &FighterVO::skillDelay},
        {"element", &FighterVO::element},
    };
    return list;
  }
};

// Compares names exactly, so "HP" does not find "hp". The result points into a static list and
// stays valid.
template <class T>
const Member<T>* memberNamed(const char* name) {
  for (const auto& member : Binding<T>::members()) {
    if (std::strcmp(member.name, name) == 0) return &member;
  }
  return nullptr;
}

template <class T>
T& self(lua_State* state) {
  // The userdata block contains a T*, so its address is a T**: the first dereference gives the
  // record's address, the second the record. A value of another type raises a script error.
  return **static_cast<T**>(luaL_checkudata(state, 1, Binding<T>::NAME));
}

// Scripts compute in doubles; an int member takes the value truncated towards zero, and one
// out of the int range is refused rather than wrapped.
int32_t checkInt(lua_State* state, const char* name) {
  lua_Number value = luaL_checknumber(state, 3);
  // The finite test is needed for NaN, for which both comparisons are false. The range is checked
  // before truncation: 7.9 becomes 7 and -7.9 becomes -7, but 2147483647.5 is refused.
  if (!std::isfinite(value) || value < INT32_MIN || value > INT32_MAX)
    luaL_error(state, "member '%s' needs a number in the int range, got %f", name, value);
  return static_cast<int32_t>(value);
}

template <class T>
int index(lua_State* state) {
  T& record = self<T>(state);
  const char* name = luaL_checkstring(state, 2);
  const Member<T>* found = memberNamed<T>(name);
  // An error instead of Lua's usual nil makes a misspelt member stop the script at that place.
  if (!found) return luaL_error(state, "%s has no member '%s'", Binding<T>::NAME, name);
  const Member<T>& member = *found;
  std::visit(
      [&](auto field) {
        // Bound by reference, which matters for the nested Attr: f1.attr yields a new script value
        // pointing into the fighter, so f1.attr.hp = 5 changes the fighter itself.
        auto& value = record.*field;
        using V = std::decay_t<decltype(value)>;
        if constexpr (std::is_same_v<V, int32_t>) lua_pushinteger(state, value);
        else if constexpr (std::is_same_v<V, float>) lua_pushnumber(state, value);
        else if constexpr (std::is_same_v<V, bool>) lua_pushboolean(state, value);
        else if constexpr (std::is_same_v<V, std::string>) lua_pushlstring(state, value.data(), value.size());
        else pushRecord(state, value);
      },
      member.field);
  return 1;
}

template <class T>
int newIndex(lua_State* state) {
  T& record = self<T>(state);
  const char* name = luaL_checkstring(state, 2);
  const Member<T>* found = memberNamed<T>(name);
  if (!found) return luaL_error(state, "%s has no member '%s'", Binding<T>::NAME, name);
  const Member<T>& member = *found;
  std::visit(
      [&](auto field) {
        auto& value = record.*field;
        using V = std::decay_t<decltype(value)>;
        // The number and string checks raise before the assignment, so a refused value leaves the
        // member as it was. A bool follows Lua's truth rule instead: assigning 0 sets it to true.
        if constexpr (std::is_same_v<V, int32_t>) value = checkInt(state, member.name);
        else if constexpr (std::is_same_v<V, float>) value = static_cast<float>(luaL_checknumber(state, 3));
        else if constexpr (std::is_same_v<V, bool>) value = lua_toboolean(state, 3);
        else if constexpr (std::is_same_v<V, std::string>) value = luaL_checkstring(state, 3);
        else luaL_error(state, "member '%s' of %s cannot be replaced, only its members", member.name, Binding<T>::NAME);
      },
      member.field);
  return 0;
}

// Leaves one new userdata on the stack. It owns only its pointer, so collecting it does not touch
// the record.
template <class T>
void pushReference(lua_State* state, T& record) {
  *static_cast<T**>(lua_newuserdatauv(state, sizeof(T*), 0)) = &record;
  // Pushes the metatable in either case but returns true only when it has just created it, so the
  // handlers are set once per interpreter and type.
  if (luaL_newmetatable(state, Binding<T>::NAME)) {
    lua_pushcfunction(state, &index<T>);
    lua_setfield(state, -2, "__index");
    lua_pushcfunction(state, &newIndex<T>);
    lua_setfield(state, -2, "__newindex");
    lua_pushstring(state, Binding<T>::NAME);
    lua_setfield(state, -2, "__name");
  }
  // Takes the metatable off the stack and leaves the userdata as the pushed value.
  lua_setmetatable(state, -2);
}

}  // namespace

void pushRecord(lua_State* state, Attr& attr) { pushReference(state, attr); }
void pushRecord(lua_State* state, FighterVO& fighter) { pushReference(state, fighter); }

}  // namespace gloomward
