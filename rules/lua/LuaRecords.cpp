#include "rules/lua/LuaRecords.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <lua.hpp>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "model/Attr.h"
#include "model/MultiText.h"
#include "model/Skill.h"
#include "rules/lua/FighterVO.h"
#include "rules/lua/LuaGuard.h"
#include "rules/lua/StatusVO.h"

namespace gloomward {

namespace {

template <class T>
struct Member {
  const char* name;
  std::variant<int32_t T::*, float T::*, bool T::*, std::string T::*, Attr T::*, MultiText T::*,
               std::vector<std::shared_ptr<StatusVO>> T::*, std::vector<std::string> T::*,
               std::vector<std::optional<Skill>> T::*, std::vector<Skill> T::*>
      field;
};

template <class T>
struct Binding;

template <>
struct Binding<Attr> {
  static constexpr const char* NAME = "Attr";
  static constexpr bool WRITABLE = true;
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
  static constexpr bool WRITABLE = true;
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
        {"status", &FighterVO::status},
        {"imunity", &FighterVO::imunity},
        {"week", &FighterVO::week},
        {"element", &FighterVO::element},
        {"skillBuild", &FighterVO::skillBuild},
        {"passive", &FighterVO::passive},
    };
    return list;
  }
};

template <>
struct Binding<StatusVO> {
  static constexpr const char* NAME = "StatusVO";
  static constexpr bool WRITABLE = true;
  static const std::vector<Member<StatusVO>>& members() {
    static const std::vector<Member<StatusVO>> list = {{"type", &StatusVO::type}, {"value", &StatusVO::value}};
    return list;
  }
};

template <>
struct Binding<MultiText> {
  static constexpr const char* NAME = "MultiText";
  static constexpr bool WRITABLE = false;
  static const std::vector<Member<MultiText>>& members() {
    static const std::vector<Member<MultiText>> list = {{"en", &MultiText::en}, {"pt", &MultiText::pt}};
    return list;
  }
};

template <>
struct Binding<Skill> {
  static constexpr const char* NAME = "Skill";
  static constexpr bool WRITABLE = false;
  static const std::vector<Member<Skill>>& members() {
    static const std::vector<Member<Skill>> list = {
        {"id", &Skill::id},
        {"nm", &Skill::nm},
        {"desc", &Skill::desc},
        {"en", &Skill::en},
        {"tree", &Skill::tree},
        {"tp", &Skill::tp},
        {"enable", &Skill::enable},
        {"cost", &Skill::cost},
        {"uses", &Skill::uses},
        {"element", &Skill::element},
        {"cooldown", &Skill::cooldown},
        {"effect", &Skill::effect},
        {"require", &Skill::require},
    };
    return list;
  }
};

// Every handle and list proxy holds a shared_ptr: owning for a StatusVO or a skill copy, an
// alias of its parent for a member (so a skill's texts keep the skill alive), and owning
// nothing for f1, f2 and what they hold, which outlive the interpreter.
template <class T>
using Handle = std::shared_ptr<T>;

template <class E>
struct ListProxy {
  std::shared_ptr<std::vector<E>> list;
  bool writable;
};

// The kinds of list the scripts see.
template <class E>
struct ListBinding;

template <>
struct ListBinding<std::shared_ptr<StatusVO>> {
  static constexpr const char* NAME = "list of StatusVO";
  static constexpr bool WRITABLE = true;
};
template <>
struct ListBinding<std::string> {
  static constexpr const char* NAME = "list of string";
  static constexpr bool WRITABLE = true;
};
template <>
struct ListBinding<Skill> {
  static constexpr const char* NAME = "list of Skill";
  static constexpr bool WRITABLE = false;
};
template <>
struct ListBinding<std::optional<Skill>> {
  static constexpr const char* NAME = "list of optional Skill";
  static constexpr bool WRITABLE = false;
};

template <class V>
int collect(lua_State* state) {
  static_cast<V*>(lua_touserdata(state, 1))->~V();
  return 0;
}

// Scripts compute in doubles; an int member takes the value truncated towards zero, and one
// out of the int range is refused rather than wrapped.
int32_t checkInt(lua_State* state, int arg, const char* name) {
  lua_Number value = luaL_checknumber(state, arg);
  if (!std::isfinite(value) || value < INT32_MIN || value > INT32_MAX)
    luaL_error(state, "member '%s' needs a number in the int range, got %f", name, value);
  return static_cast<int32_t>(value);
}

std::string_view checkText(lua_State* state, int arg, const char* name) {
  size_t length = 0;
  const char* text = luaL_checklstring(state, arg, &length);
  if (length > MAX_TEXT_BYTES)
    luaL_error(state, "'%s' takes text of at most %d bytes, got %d", name, static_cast<int>(MAX_TEXT_BYTES),
               static_cast<int>(length));
  return {text, length};
}

// An empty V in a new userdata with its metatable, for the caller to fill: anything the C++
// side allocates comes after the interpreter's own allocation, which may fail by jumping out.
// `parts` user values keep the record's parts once made (see pushPart).
template <class V>
V& newUserdata(lua_State* state, const char* metatable, int parts = 0) {
  V* slot = new (lua_newuserdatauv(state, sizeof(V), parts)) V();
  lua_rawgetp(state, LUA_REGISTRYINDEX, metatable);  // kept under the name's address too: no hashing
  lua_setmetatable(state, -2);
  return *slot;
}

// The userdata at `arg` when its metatable is the one of `name`, found by the name's address as
// every member read of every step asks; else the interpreter's own error.
void* checkUserdata(lua_State* state, int arg, const char* name) {
  void* block = lua_touserdata(state, arg);
  if (block && lua_getmetatable(state, arg)) {
    lua_rawgetp(state, LUA_REGISTRYINDEX, name);
    const bool same = lua_rawequal(state, -1, -2);
    lua_pop(state, 2);
    if (same) return block;
  }
  return luaL_checkudata(state, arg, name);
}

template <class T>
Handle<T>& checkHandle(lua_State* state, int arg) {
  return *static_cast<Handle<T>*>(checkUserdata(state, arg, Binding<T>::NAME));
}

// Upvalues of the metamethods of records and lists: their own metatable, so that the check of
// their first argument compares two values, and for a record the table of its member names.
constexpr int METATABLE_UPVALUE = 1;
constexpr int NAMES_UPVALUE = 2;

// The userdata at index 1 when its metatable is the metamethod's own; else the interpreter's
// own error.
void* checkSelf(lua_State* state, const char* name) {
  void* block = lua_touserdata(state, 1);
  if (block && lua_getmetatable(state, 1)) {
    const bool same = lua_rawequal(state, -1, lua_upvalueindex(METATABLE_UPVALUE));
    lua_pop(state, 1);
    if (same) return block;
  }
  return luaL_checkudata(state, 1, name);
}

template <class T>
Handle<T>& checkSelfHandle(lua_State* state) {
  return *static_cast<Handle<T>*>(checkSelf(state, Binding<T>::NAME));
}

// Member names to their place from 1, as a table of the interpreter: scripts read members at
// every step of a fight, and their names are interned strings found by hash, no text compared.
template <class T>
void pushMemberNames(lua_State* state) {
  const auto& members = Binding<T>::members();
  lua_createtable(state, 0, static_cast<int>(members.size()));
  for (size_t i = 0; i < members.size(); ++i) {
    lua_pushinteger(state, static_cast<lua_Integer>(i + 1));
    lua_setfield(state, -2, members[i].name);
  }
}

// The place from 1 of the member named by the key at index 2, 0 for none.
int memberPlace(lua_State* state) {
  lua_pushvalue(state, 2);
  const int place = lua_rawget(state, lua_upvalueindex(NAMES_UPVALUE)) == LUA_TNUMBER
                        ? static_cast<int>(lua_tointeger(state, -1))
                        : 0;
  lua_pop(state, 1);
  return place;
}

template <class T>
int checkPlace(lua_State* state) {
  const int place = memberPlace(state);
  if (place == 0) luaL_error(state, "%s has no member '%s'", Binding<T>::NAME, luaL_checkstring(state, 2));
  return place;
}

template <class V>
constexpr bool IS_PART = !std::is_same_v<V, int32_t> && !std::is_same_v<V, float> && !std::is_same_v<V, bool> &&
                         !std::is_same_v<V, std::string>;

// A record with parts (an attribute set, texts, lists) keeps one user value per member, where
// each part's userdata stays once made.
template <class T>
int partSlots() {
  static const int slots = [] {
    for (const auto& member : Binding<T>::members()) {
      if (std::visit([](auto field) { return IS_PART<std::decay_t<decltype(std::declval<T&>().*field)>>; },
                     member.field))
        return static_cast<int>(Binding<T>::members().size());
    }
    return 0;
  }();
  return slots;
}

// The part at member place `place` of the record at index 1: the one made at the first read,
// so that a read at every step allocates nothing. `make` pushes a new one.
template <class Make>
void pushPart(lua_State* state, int place, Make make) {
  if (lua_getiuservalue(state, 1, place) == LUA_TUSERDATA) return;
  lua_pop(state, 1);
  make();
  lua_pushvalue(state, -1);
  lua_setiuservalue(state, 1, place);
}

template <class T>
int index(lua_State* state) {
  const Handle<T>& record = checkSelfHandle<T>(state);
  const int place = checkPlace<T>(state);
  std::visit(
      [&](auto field) {
        auto& value = (*record).*field;
        using V = std::decay_t<decltype(value)>;
        if constexpr (std::is_same_v<V, int32_t>)
          lua_pushinteger(state, value);
        else if constexpr (std::is_same_v<V, float>)
          lua_pushnumber(state, value);
        else if constexpr (std::is_same_v<V, bool>)
          lua_pushboolean(state, value);
        else if constexpr (std::is_same_v<V, std::string>)
          lua_pushlstring(state, value.data(), value.size());
        else if constexpr (std::is_same_v<V, Attr> || std::is_same_v<V, MultiText>)
          pushPart(state, place, [&] {
            newUserdata<Handle<V>>(state, Binding<V>::NAME, partSlots<V>()) = Handle<V>(record, &value);
          });
        else
          pushPart(state, place, [&] {
            newUserdata<ListProxy<typename V::value_type>>(state, ListBinding<typename V::value_type>::NAME) = {
                {record, &value}, Binding<T>::WRITABLE && ListBinding<typename V::value_type>::WRITABLE};
          });
      },
      Binding<T>::members()[place - 1].field);
  return 1;
}

template <class T>
int newIndex(lua_State* state) {
  T& record = *checkSelfHandle<T>(state);
  const Member<T>& found = Binding<T>::members()[checkPlace<T>(state) - 1];
  const char* name = found.name;
  if (!Binding<T>::WRITABLE) return luaL_error(state, "%s is read-only to the scripts", Binding<T>::NAME);
  std::visit(
      [&](auto field) {
        auto& value = record.*field;
        using V = std::decay_t<decltype(value)>;
        if constexpr (std::is_same_v<V, int32_t>)
          value = checkInt(state, 3, name);
        else if constexpr (std::is_same_v<V, float>)
          value = static_cast<float>(luaL_checknumber(state, 3));
        else if constexpr (std::is_same_v<V, bool>)
          value = lua_toboolean(state, 3);
        else if constexpr (std::is_same_v<V, std::string>)
          value = checkText(state, 3, name);
        else if constexpr (std::is_same_v<V, Attr> || std::is_same_v<V, MultiText>)
          luaL_error(state, "member '%s' of %s cannot be replaced, only its members", name, Binding<T>::NAME);
        else
          luaL_error(state, "member '%s' of %s cannot be replaced, only its entries", name, Binding<T>::NAME);
      },
      found.field);
  return 0;
}

// Two reads of one record are two userdata; they are equal when they stand for one object.
template <class T>
int equal(lua_State* state) {
  auto* a = static_cast<Handle<T>*>(luaL_testudata(state, 1, Binding<T>::NAME));
  auto* b = static_cast<Handle<T>*>(luaL_testudata(state, 2, Binding<T>::NAME));
  lua_pushboolean(state, a && b && a->get() == b->get());
  return 1;
}

template <class E>
int readOnlyList(lua_State* state) {
  return luaL_error(state, "%s is read-only to the scripts", ListBinding<E>::NAME);
}

template <class E>
std::vector<E>& checkList(lua_State* state, bool forWriting) {
  auto& proxy = *static_cast<ListProxy<E>*>(checkSelf(state, ListBinding<E>::NAME));
  if (forWriting && !proxy.writable) readOnlyList<E>(state);
  return *proxy.list;
}

// A list position as the scripts write it, from 1; none for a key that is not a whole number.
std::optional<size_t> positionOf(lua_State* state) {
  int isInteger = 0;
  lua_Integer position = lua_tointegerx(state, 2, &isInteger);
  if (!isInteger || position < 1) return std::nullopt;
  return static_cast<size_t>(position - 1);
}

void pushEntry(lua_State* state, const std::shared_ptr<StatusVO>& status) {
  if (status)
    newUserdata<Handle<StatusVO>>(state, Binding<StatusVO>::NAME) = status;
  else
    lua_pushnil(state);
}
void pushEntry(lua_State* state, const std::string& text) { lua_pushlstring(state, text.data(), text.size()); }
void pushEntry(lua_State* state, const Skill& skill) { pushSkill(state, skill); }
void pushEntry(lua_State* state, const std::optional<Skill>& skill) {
  if (skill)
    pushSkill(state, *skill);
  else
    lua_pushnil(state);
}

// Like a table, a position past the end or a key that is no position reads as nil.
template <class E>
int listIndex(lua_State* state) {
  const std::vector<E>& list = checkList<E>(state, false);
  std::optional<size_t> position = positionOf(state);
  if (position && *position < list.size())
    pushEntry(state, list[*position]);
  else
    lua_pushnil(state);
  return 1;
}

template <class E>
E checkEntry(lua_State* state) {
  if constexpr (std::is_same_v<E, std::string>)
    return E(checkText(state, 3, "list entry"));
  else
    return checkHandle<StatusVO>(state, 3);
}

template <class E>
int listNewIndex(lua_State* state) {
  std::vector<E>& list = checkList<E>(state, true);
  std::optional<size_t> found = positionOf(state);
  if (!found || *found > list.size())
    return luaL_error(state, "%s takes positions 1 to %d (the end), got %s", ListBinding<E>::NAME,
                      static_cast<int>(list.size() + 1), luaL_tolstring(state, 2, nullptr));
  size_t position = *found;
  if (lua_isnil(state, 3)) {
    if (position + 1 == list.size())
      list.pop_back();
    else if (position != list.size())
      return luaL_error(state, "only the last entry of a %s can be set to nil; use table.remove", ListBinding<E>::NAME);
    return 0;
  }
  if (position == list.size() && list.size() >= MAX_LIST_ENTRIES)
    return luaL_error(state, "a %s holds at most %d entries", ListBinding<E>::NAME, static_cast<int>(MAX_LIST_ENTRIES));
  E entry = checkEntry<E>(state);
  if (position == list.size())
    list.push_back(std::move(entry));
  else
    list[position] = std::move(entry);
  return 0;
}

template <class E>
int listLength(lua_State* state) {
  lua_pushinteger(state, static_cast<lua_Integer>(checkList<E>(state, false).size()));
  return 1;
}

int newStatus(lua_State* state) {
  std::string_view type = checkText(state, 1, "type");
  int32_t value = lua_isnoneornil(state, 2) ? 0 : checkInt(state, 2, "value");
  newUserdata<Handle<StatusVO>>(state, Binding<StatusVO>::NAME) =
      std::make_shared<StatusVO>(StatusVO{std::string(type), value});
  return 1;
}

// Each event gets the metatable as its first upvalue and, when `names` is given, the table it
// pushes as the second.
void newMetatable(lua_State* state, const char* name,
                  std::initializer_list<std::pair<const char*, lua_CFunction>> events,
                  void (*names)(lua_State*) = nullptr) {
  luaL_newmetatable(state, name);
  lua_pushvalue(state, -1);
  lua_rawsetp(state, LUA_REGISTRYINDEX, name);
  for (const auto& [event, function] : events) {
    lua_pushvalue(state, -1);
    if (names) names(state);
    lua_pushcclosure(state, function, names ? 2 : 1);
    lua_setfield(state, -2, event);
  }
  // getmetatable answers the name: effect code must not swap the events (a __gc of its own
  // would run outside any chunk's limits).
  lua_pushstring(state, name);
  lua_setfield(state, -2, "__metatable");
  lua_pop(state, 1);
}

template <class T>
void registerRecord(lua_State* state) {
  newMetatable(state, Binding<T>::NAME,
               {{"__index", &guarded<&index<T>>},
                {"__newindex", &guarded<&newIndex<T>>},
                {"__eq", &equal<T>},
                {"__gc", &collect<Handle<T>>}},
               &pushMemberNames<T>);
}

template <class E>
void registerList(lua_State* state) {
  lua_CFunction write = &readOnlyList<E>;
  if constexpr (ListBinding<E>::WRITABLE) write = &guarded<&listNewIndex<E>>;
  newMetatable(state, ListBinding<E>::NAME,
               {{"__index", &guarded<&listIndex<E>>},
                {"__newindex", write},
                {"__len", &listLength<E>},
                {"__gc", &collect<ListProxy<E>>}});
}

}  // namespace

void registerRecordTypes(lua_State* state) {
  registerRecord<FighterVO>(state);
  registerRecord<Attr>(state);
  registerRecord<StatusVO>(state);
  registerRecord<MultiText>(state);
  registerRecord<Skill>(state);
  registerList<std::shared_ptr<StatusVO>>(state);
  registerList<std::string>(state);
  registerList<Skill>(state);
  registerList<std::optional<Skill>>(state);
  lua_pushcfunction(state, &guarded<&newStatus>);
  lua_setglobal(state, "StatusVO");
}

void pushRecord(lua_State* state, FighterVO& fighter) {
  newUserdata<Handle<FighterVO>>(state, Binding<FighterVO>::NAME, partSlots<FighterVO>()) =
      Handle<FighterVO>(Handle<FighterVO>(), &fighter);
}

void pushSkill(lua_State* state, const Skill& skill) {
  newUserdata<Handle<Skill>>(state, Binding<Skill>::NAME, partSlots<Skill>()) = std::make_shared<Skill>(skill);
}

}  // namespace gloomward
