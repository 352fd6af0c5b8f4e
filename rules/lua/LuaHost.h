#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "model/Skill.h"

namespace gloomward {

// What the interpreters need of the program around them: a log, sounds, the core scripts' texts
// and the skill catalogue. The client installs its own at start-up (battle/ClientLuaHost). Until
// one is installed a default host stands in that has no core scripts, so creating an interpreter
// fails with "Text not found location=LUA/fighter" rather than running without rules; having
// no interpreter, it has nothing to log or play, and it knows no skill.
class LuaHost {
 public:
  enum class Level { Info, Error, Trace };

  virtual ~LuaHost() = default;

  // A line of the interpreters, already cut to MAX_LOG_LINE_BYTES.
  virtual void log(Level level, std::string_view line) = 0;
  // Whether the host keeps the trace line of every chunk run; off saves making them.
  virtual bool logsChunks() { return true; }
  virtual void playSound(std::string_view name) = 0;
  // The text of the core script `name` ("fighter", ...); throws std::runtime_error
  // "Text not found location=LUA/" + name when there is none.
  virtual std::string coreScriptText(const std::string& name) = 0;
  // Where coreScriptText reads from now; compiled core scripts are kept per place.
  virtual std::string coreScriptPlace() = 0;
  // The catalogue's skill with that id; null when there is none. Kept until the catalogue changes.
  virtual const Skill* findSkill(const std::string& id) = 0;
  // Whether the local player's equipped items allow the skill.
  virtual bool skillAble(const Skill& skill) = 0;

  // The installed host, or the default one.
  static LuaHost& current();
  // Every interpreter uses `host` from now on; null puts the default host back.
  static void install(std::unique_ptr<LuaHost> host);
};

// Lines leaving the interpreter are cut to this many bytes, ending in LINE_CUT_MARKER, so
// effect code cannot make the log hold its strings.
constexpr size_t MAX_LOG_LINE_BYTES = 2048;
constexpr std::string_view LINE_CUT_MARKER = " [...cut]";
std::string cutLine(std::string_view line);

}  // namespace gloomward
