#pragma once

struct lua_State;

namespace gloomward {

struct Attr;
struct FighterVO;

// Client records as script values. A pushed record is a reference: a script write to a member
// changes the client object, which must outlive the interpreter. Reading or writing a member
// the record lacks, or writing a value of the wrong kind, raises a script error.
void pushRecord(lua_State* state, Attr& attr);
void pushRecord(lua_State* state, FighterVO& fighter);

}  // namespace gloomward
