/*
 * Wraps the fight scripts in typed C++ calls: a method composes a short Lua chunk naming the
 * fighters by their globals "f1" and "f2", runs it through LuaCore's Do functions and converts the
 * answer. Calls made every step also pass a ChunkKey built from the call's id, the fighters and
 * the number, with the text given as a lambda; the rest go by their text. Action lists come back
 * through ToBattleActionList. The constructor ties math.random to the fight's generator, so the
 * FightRandom must outlive the Lua state.
 */
#include "rules/battle/LuaBattle.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <initializer_list>
#include <lua.hpp>
#include <optional>
#include <string_view>

#include "rules/battle/ChunkNumber.h"
#include "rules/lua/LuaError.h"

namespace gloomward {
namespace {

// Chunk text from its pieces, made in one allocation: a fight builds ten of them a step.
std::string chunkText(std::initializer_list<std::string_view> pieces) {
  size_t size = 0;
  for (std::string_view piece : pieces) size += piece.size();
  std::string text;
  text.reserve(size);
  for (std::string_view piece : pieces) text.append(piece);
  return text;
}

// The calls a fight makes every step: their chunks' keys, and their names made once.
struct Call {
  // Part of the chunk's key, so two calls sharing an id would get equal keys whenever fighters and
  // number agree; a new call needs an unused one.
  uint32_t id;
  std::string name;
};

const Call UPDATE_MANA{1, "UpdateMana"};
const Call GET_MANA{2, "GetMana"};
const Call GET_HP{3, "GetHP"};
const Call GET_MAX_HP{4, "GetMaxHP"};
const Call RESET_TIME_LEFT_TO_ATK{5, "ResetTimeLeftToAtk"};
const Call RESET_TIME_LEFT_TO_SKILL{6, "ResetTimeLeftToSkill"};
const Call UPDATE_TIME_LEFT_TO_ATK{7, "UpdateTimeLeftToAtk"};
const Call UPDATE_TIME_LEFT_TO_SKILL{8, "UpdateTimeLeftToSkill"};
const Call IS_TIME_TO_ATK{9, "IsTimeToAtack"};
const Call IS_TIME_TO_SKILL{10, "IsTimeToSkill"};
const Call SET_PLAYERS{11, "SetPlayers"};
const Call BASIC_ATTACK{12, "BasicAttack"};
const Call PROCESS_SCHEDULER{13, "ProcessScheduler"};

// 1 for "f1", 2 for "f2", 0 for any other name; by its characters, as every chunk of a step asks.
uint32_t fighterIndex(const std::string& name) {
  if (name.size() != 2 || name[0] != 'f') return 0;
  if (name[1] == '1') return 1;
  if (name[1] == '2') return 2;
  return 0;
}

// The key of a call on the two fighters by their global names; none when a name is neither,
// so that its chunk goes by its text.
std::optional<ChunkKey> keyOf(const Call& call, const std::string& fighter, const std::string& other = "f1",
                              double number = 0) {
  const uint32_t a = fighterIndex(fighter);
  const uint32_t b = fighterIndex(other);
  if (a == 0 || b == 0) return std::nullopt;
  // The fighters share one field, four bits apart: f2 against f1 is 2 | (1 << 4) = 18, f1 against
  // f2 is 1 | (2 << 4) = 33. The number goes in by its bits, so 0.1 and a widened 0.1f, whose
  // chunk texts differ, get different keys.
  return ChunkKey{call.id, a | (b << 4), std::bit_cast<uint64_t>(number)};
}

std::optional<ChunkKey> keyOf(const Call& call, const std::string& fighter, double number) {
  return keyOf(call, fighter, "f1", number);
}

const std::string& safeSkillId(const std::string& id) {
  // The id is written between single quotes in the Lua text, so a quote or backslash in it would
  // change the chunk; the message shows at most 64 characters of it.
  if (!IsSafeSkillId(id))
    throw LuaError("the skill id \"" + id.substr(0, 64) + "\" cannot go into a chunk: only A-Z, a-z, 0-9, _ and -");
  return id;
}

}  // namespace

bool IsSafeSkillId(const std::string& id) {
  // all_of is true for an empty range, so the empty id has to be refused separately.
  return !id.empty() && std::all_of(id.begin(), id.end(), [](char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
  });
}

LuaBattle::LuaBattle(FighterVO& player, FighterVO& enemy, FightRandom& random) : LuaCore(player, enemy) {
  // The base class is built before this body runs, so engine() can be used; Lua keeps only the
  // address of random.
  random.InstallInto(engine().get());
}

std::string LuaBattle::GetDefensor(const std::string& fighter) { return fighter == "f1" ? "f2" : "f1"; }

void LuaBattle::UpdateMana(const std::string& fighter, double seconds) {
  Do(
      keyOf(UPDATE_MANA, fighter, seconds),
      [&] {
        // The string made by ChunkNumber lives until the full expression ends, which is long
        // enough for the string_view taken of it.
        return chunkText({"return updateMana(", fighter, ", ", ChunkNumber(seconds), ")"});
      },
      UPDATE_MANA.name);
}

double LuaBattle::GetMana(const std::string& fighter) {
  return DoDouble(
      keyOf(GET_MANA, fighter),
      [&] {
        return chunkText({"return ", fighter, ".mana"});
      },
      GET_MANA.name);
}

int LuaBattle::GetHP(const std::string& fighter) {
  // Drops the fraction, so 0.6 left in the script reads as 0, and a 0 here does not prove the
  // script's value reached zero.
  return static_cast<int>(std::trunc(DoDouble(
      keyOf(GET_HP, fighter),
      [&] {
        return chunkText({"return ", fighter, ".hp"});
      },
      GET_HP.name)));
}

int LuaBattle::GetMaxHP(const std::string& fighter) {
  return static_cast<int>(std::trunc(DoDouble(
      keyOf(GET_MAX_HP, fighter),
      [&] {
        return chunkText({"return ", fighter, ".hpMax"});
      },
      GET_MAX_HP.name)));
}

void LuaBattle::ResetTimeLeftToAtk(const std::string& fighter) {
  Do(
      keyOf(RESET_TIME_LEFT_TO_ATK, fighter),
      [&] {
        return chunkText({"resetTimeLeftToAtk(", fighter, ")"});
      },
      RESET_TIME_LEFT_TO_ATK.name);
}

void LuaBattle::ResetTimeLeftToSkill(const std::string& fighter) {
  Do(
      keyOf(RESET_TIME_LEFT_TO_SKILL, fighter),
      [&] {
        return chunkText({"resetTimeLeftToSkill(", fighter, ")"});
      },
      RESET_TIME_LEFT_TO_SKILL.name);
}

void LuaBattle::UpdateTimeLeftToAtk(const std::string& fighter, double seconds) {
  Do(
      keyOf(UPDATE_TIME_LEFT_TO_ATK, fighter, seconds),
      [&] {
        return chunkText({"updateTimeLeftToAtk(", fighter, ",", ChunkNumber(seconds), ")"});
      },
      UPDATE_TIME_LEFT_TO_ATK.name);
}

void LuaBattle::UpdateTimeLeftToSkill(const std::string& fighter, double seconds) {
  Do(
      keyOf(UPDATE_TIME_LEFT_TO_SKILL, fighter, seconds),
      [&] {
        return chunkText({"updateTimeLeftToSkill(", fighter, ",", ChunkNumber(seconds), ")"});
      },
      UPDATE_TIME_LEFT_TO_SKILL.name);
}

bool LuaBattle::IsTimeToAtack(const std::string& fighter) {
  return DoBool(
      keyOf(IS_TIME_TO_ATK, fighter),
      [&] {
        return chunkText({"return isTimeToAtk(", fighter, ")"});
      },
      IS_TIME_TO_ATK.name);
}

bool LuaBattle::IsTimeToSkill(const std::string& fighter) {
  return DoBool(
      keyOf(IS_TIME_TO_SKILL, fighter),
      [&] {
        return chunkText({"return isTimeToSkill(", fighter, ")"});
      },
      IS_TIME_TO_SKILL.name);
}

void LuaBattle::UpdateAtkDelay(const std::string& fighter, const std::string& other) {
  Do(chunkText({"updateAtkDelay(", fighter, ", ", other, ")"}), "UpdateAtkDelay");
}

void LuaBattle::SetPlayers(const std::string& caster, const std::string& defender) {
  Do(
      keyOf(SET_PLAYERS, caster, defender),
      [&] {
        return chunkText({"return setPlayers(", caster, ", ", defender, ")"});
      },
      SET_PLAYERS.name);
}

std::vector<BattleAction> LuaBattle::BasicAttack(const std::string& attacker, const std::string& defender) {
  std::vector<BattleAction> actions;
  DoWith(
      keyOf(BASIC_ATTACK, attacker, defender),
      [&] {
        // The value of basicAttack itself is not returned; the list read below comes from the
        // appended RETURN_STACK.
        return chunkText({"basicAttack(", attacker, ", ", defender, ")", RETURN_STACK});
      },
      BASIC_ATTACK.name, [&](lua_State* state) { actions = ToBattleActionList(state, -1); });
  return actions;
}

std::string LuaBattle::GetDead() { return DoString("return dead", "GetDead"); }

LuaBattle::UseResult LuaBattle::UseSkill(const std::string& fighter, const std::string& skillId) {
  UseResult answer;
  DoWith(chunkText({"return useSkill(", fighter, ", '", safeSkillId(skillId), "')"}), "UseSkill",
         [&](lua_State* state) {
           // An answer that is no table leaves the defaults of UseResult in place.
           if (lua_type(state, -1) != LUA_TTABLE) return;
           lua_pushliteral(state, "result");
           // rawget replaces the pushed key with its value; popping that puts the table back on
           // top, which the second lookup at -2 depends on.
           lua_rawget(state, -2);
           answer.result = lua_toboolean(state, -1);
           lua_pop(state, 1);
           lua_pushliteral(state, "reason");
           // Only a real string is taken, as lua_tostring would also turn a number into text. The
           // reason is cut to 256 bytes.
           if (lua_rawget(state, -2) == LUA_TSTRING)
             answer.reason = std::string(lua_tostring(state, -1)).substr(0, 256);
           lua_pop(state, 1);
         });
  return answer;
}

int LuaBattle::CountUsesSkill(const std::string& fighter, const std::string& skillId) {
  // The script gets the fighter's id field here, where useSkill gets the fighter itself.
  return static_cast<int>(
      DoDouble(chunkText({"return countUsesSkill(", fighter, ".id, '", safeSkillId(skillId), "')"}), "CountUsesSkill"));
}

std::vector<BattleAction> LuaBattle::ExecuteSkill(const std::string& caster, const Skill& skill) {
  // Runs first as a chunk of its own, so the pair is set when the effect starts; nothing here
  // undoes it afterwards, even if the effect throws.
  SetPlayers(caster, GetDefensor(caster));
  // Effect code reads the globals but cannot change the rules for the rest of the fight.
  return DoActions(chunkText({CLOSURE_CLEAR, skill.effect, RETURN_STACK}), skill.id, LuaState::Scope::Effect);
}

std::vector<BattleAction> LuaBattle::ProcessScheduler(double seconds) {
  std::vector<BattleAction> actions;
  // The chunk names no fighter; "f1" only satisfies keyOf, which returns no key for an unknown
  // name.
  DoWith(
      keyOf(PROCESS_SCHEDULER, "f1", seconds),
      [&] {
        return chunkText({"return scheduler.process(", ChunkNumber(seconds), ")"});
      },
      PROCESS_SCHEDULER.name, [&](lua_State* state) { actions = ToBattleActionList(state, -1); });
  return actions;
}

std::vector<BattleAction> LuaBattle::DoActions(const std::string& chunk, const std::string& chunkName,
                                               LuaState::Scope scope) {
  // Stays empty when the chunk's value is no table.
  std::vector<BattleAction> actions;
  DoWith(
      chunk, chunkName, [&](lua_State* state) { actions = ToBattleActionList(state, -1); }, scope);
  return actions;
}

std::vector<BattleAction> LuaBattle::DoActions(const Key& key, const ChunkText& text, const std::string& chunkName) {
  std::vector<BattleAction> actions;
  DoWith(key, text, chunkName, [&](lua_State* state) { actions = ToBattleActionList(state, -1); });
  return actions;
}

}  // namespace gloomward
