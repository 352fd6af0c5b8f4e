#pragma once

#include <cstddef>

struct lua_State;

namespace gloomward {

struct Attr;
struct FighterVO;
struct Skill;

// Client records as script values, each a userdata whose metatable reads and writes members by
// name; two reads of one record compare equal.
// - f1, f2 and what they hold are references: a script write changes the client object, which
//   must outlive the interpreter.
// - A list member (status, imunity, week, skillBuild, passive) is a proxy of the client's vector
//   with __index, __newindex and __len, so #list, list[i], ipairs, table.insert, table.remove
//   and table.sort work on it in place: assigning at #list + 1 appends, nil at #list removes.
//   An absent skillBuild entry reads as nil (ipairs stops there; count with #).
// - StatusVO entries are shared like tables: StatusVO(type, value) makes one, and the same
//   object is in the list, in the script's variables and, after table.remove, in its result.
// - Skill and MultiText are the catalogue's and read-only; a skill reaches the scripts as a copy.
// Reading or writing a member the record lacks, a value of the wrong kind, text longer than
// MAX_TEXT_BYTES or a list past MAX_LIST_ENTRIES raises a script error. Real data meets neither
// limit; they keep effect code from parking memory outside the interpreter's cap.
constexpr size_t MAX_TEXT_BYTES = 256;
constexpr size_t MAX_LIST_ENTRIES = 1000;

// Creates the metatables of every record and list type and the StatusVO constructor.
void registerRecordTypes(lua_State* state);

void pushRecord(lua_State* state, FighterVO& fighter);
void pushSkill(lua_State* state, const Skill& skill);

}  // namespace gloomward
