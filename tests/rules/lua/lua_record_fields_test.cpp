#include <cstddef>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "TwoFighters.h"
#include "model/JsonRecord.h"
#include "rules/lua/LuaCore.h"
#include "rules/lua/LuaError.h"

namespace gloomward {
namespace {

// Every member a script may need is reachable by the name the record's JSON (or, for the records
// without one, the battle scripts) gives it, so a member added to a record cannot be missing in
// scripts.

using RecordFields = TwoFighters;

// Converts to any member type: braces with N of these compile exactly while N is at most the
// number of members of an aggregate.
struct AnyMember {
  template <class T>
  operator T() const;
};

template <class T, class... Members>
constexpr size_t memberCount() {
  if constexpr (requires { T{Members{}..., AnyMember{}}; })
    return memberCount<T, Members..., AnyMember>();
  else
    return sizeof...(Members);
}

// The record's JSON with every member set to a value of its own: numbers counting up, texts
// after their key, true for flags, two entries in lists.
Json distinctValues(const Json& defaults, int& next) {
  Json filled = defaults;
  for (auto& [key, value] : filled.items()) {
    if (value.is_object())
      value = distinctValues(value, next);
    else if (value.is_number())
      value = ++next;
    else if (value.is_boolean())
      value = true;
    else if (value.is_string())
      value = key + "-" + std::to_string(++next);
    else if (value.is_array())
      value = {"first-" + std::to_string(++next), "second"};
  }
  return filled;
}

// "path" = value for every single value, with the Lua expression that reads it.
void leaves(const Json& json, const std::string& path, std::vector<std::pair<std::string, Json>>& out) {
  if (json.is_object()) {
    for (const auto& [key, value] : json.items()) leaves(value, path + "." + key, out);
  } else if (json.is_array()) {
    out.emplace_back("#" + path, json.size());
    for (size_t i = 0; i < json.size(); ++i) leaves(json[i], path + "[" + std::to_string(i + 1) + "]", out);
  } else {
    out.emplace_back(path, json);
  }
}

std::string luaValue(const Json& value) {
  return value.is_string() ? "'" + value.get<std::string>() + "'" : value.dump();
}

TEST_F(RecordFields, everyJsonKeyOfAttrIsReadAndWrittenByScripts) {
  int next = 0;
  player.attr = distinctValues(Json(Attr{}), next).get<Attr>();
  LuaCore core(player, enemy);
  const Json keys = Json(Attr{});
  for (const auto& [key, unused] : keys.items()) {
    SCOPED_TRACE(key);
    EXPECT_EQ(core.DoDouble("return f1.attr." + key, "read"), Json(player.attr)[key].get<double>());
    core.Do("f1.attr." + key + " = 1000", "write");
    EXPECT_EQ(Json(player.attr)[key], 1000);
  }
}

// A record's parts are made once and kept: one kept by a script across chunks still stands for
// the client's own attribute set, both ways.
TEST_F(RecordFields, anAttributeSetKeptAcrossChunksReadsAndWritesTheClientsOwn) {
  LuaCore core(player, enemy);
  core.Do("kept = f1.attr", "keep");
  player.attr.atk = 7;
  core.Do("kept.atk = kept.atk + 1", "write");
  EXPECT_EQ(player.attr.atk, 8);
  EXPECT_EQ(core.DoDouble("return f1.attr.atk", "read"), 8);
}

TEST_F(RecordFields, everyJsonKeyOfSkillIsReadByScriptsAndKnownWhenWritten) {
  int next = 0;
  const Json values = distinctValues(Json(Skill{}), next);
  player.passive = {values.get<Skill>()};
  LuaCore core(player, enemy);
  std::vector<std::pair<std::string, Json>> read;
  leaves(values, "f1.passive[1]", read);
  for (const auto& [expression, value] : read) {
    SCOPED_TRACE(expression);
    EXPECT_TRUE(core.DoBool("return " + expression + " == " + luaValue(value), "read"));
  }
  // The catalogue's skills are read-only; a member the binding lacked would say so instead.
  for (const auto& [key, unused] : values.items()) {
    SCOPED_TRACE(key);
    try {
      core.Do("f1.passive[1]." + key + " = 1", "write");
      ADD_FAILURE() << "written";
    } catch (const LuaError& e) {
      EXPECT_EQ(std::string(e.what()), "write:1: Skill is read-only to the scripts");
    }
  }
}

struct ScriptMember {
  std::string name;
  std::string luaType;
  std::string written;  // a value to write, or empty when the member is replaced only inside
};

TEST_F(RecordFields, everyMemberOfFighterVOIsReadAndItsValuesWrittenByScripts) {
  const std::vector<ScriptMember> members = {
      {"id", "string", "'x'"},
      {"name", "string", "'x'"},
      {"hp", "number", "7"},
      {"hpMax", "number", "7"},
      {"mana", "number", "7"},
      {"mshield", "number", "7"},
      {"skillFrequence", "number", "7"},
      {"type", "string", "'x'"},
      {"stun", "boolean", "true"},
      {"silence", "boolean", "true"},
      {"attr", "userdata", ""},
      {"timeLeftToAtk", "number", "7"},
      {"timeLeftToSkill", "number", "7"},
      {"attackDelay", "number", "7"},
      {"skillDelay", "number", "7"},
      {"status", "userdata", ""},
      {"imunity", "userdata", ""},
      {"week", "userdata", ""},
      {"element", "string", "'x'"},
      {"skillBuild", "userdata", ""},
      {"passive", "userdata", ""},
  };
  EXPECT_EQ(memberCount<FighterVO>(), members.size()) << "a member of FighterVO is missing here";
  LuaCore core(player, enemy);
  for (const ScriptMember& member : members) {
    SCOPED_TRACE(member.name);
    EXPECT_EQ(core.DoString("return type(f1." + member.name + ")", "read"), member.luaType);
    if (member.written.empty()) {
      EXPECT_THROW(core.Do("f1." + member.name + " = {}", "replace"), LuaError);
      EXPECT_NE(host.lines.rfind("cannot be replaced"), std::string::npos);
    } else {
      core.Do("f1." + member.name + " = " + member.written, "write");
      EXPECT_TRUE(core.DoBool("return f1." + member.name + " == " + member.written, "again"));
    }
  }
  EXPECT_EQ(player.name, "x");
  EXPECT_EQ(player.hpMax, 7);
  EXPECT_TRUE(player.silence);
  EXPECT_FLOAT_EQ(player.skillDelay, 7);
}

TEST_F(RecordFields, everyMemberOfStatusVOIsReadAndWrittenByScripts) {
  EXPECT_EQ(memberCount<StatusVO>(), 2u) << "a member of StatusVO is missing here";
  LuaCore core(player, enemy);
  core.Do("local s = StatusVO('poison', 4) table.insert(f1.status, s) s.type = s.type .. '-up' s.value = s.value + 1",
          "status");
  ASSERT_EQ(player.status.size(), 1u);
  EXPECT_EQ(player.status[0]->type, "poison-up");
  EXPECT_EQ(player.status[0]->value, 5);
}

}  // namespace
}  // namespace gloomward
