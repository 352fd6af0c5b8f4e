#pragma once

#include <optional>
#include <string>

#include "model/Attr.h"
#include "model/Skill.h"
#include "rules/lua/LuaCore.h"

namespace gloomward {

// Applies passive skill, relic and mount effects to an attribute set outside battle: the set is
// the only fighter, both p1 and p2. Make one per attribute computation, not one per skill; effect
// code runs as LuaCore::DoEffect, so one effect cannot change the globals the next one reads.
class LuaPassiveSkills {
 public:
  static inline const std::string NEW_LINE = "\n";
  const std::string CLOSURE_CLEAR = "local p1,p2 = p1,p2" + NEW_LINE + "clearStack()" + NEW_LINE;
  const std::string RETURN_STACK = NEW_LINE + "return getStack()";

  // `attr` must outlive this object (or the next SetAttr); effects change it in place.
  explicit LuaPassiveSkills(Attr& attr);

  // Effects from now on change `attr`, on a fighter made anew from it: nothing an earlier
  // effect did to the fighter carries over. One interpreter serves several sets this way.
  void SetAttr(Attr& attr);
  // `shared` set to `attr` when given (one interpreter for a whole computation), else a new
  // interpreter for `attr`, made in `own`.
  static LuaPassiveSkills& For(Attr& attr, LuaPassiveSkills* shared, std::optional<LuaPassiveSkills>& own);

  // The skill's effect, chunk named after the skill. Its actions are not shown.
  void ExecuteSkill(const Skill& skill);
  // A relic's or mount's effect snippet.
  void ExecuteRelic(const std::string& effect, const std::string& chunkName = "relic");

  const LuaCore& core() const { return core_; }

 private:
  void Run(const std::string& chunk, const std::string& chunkName);

  Attr* attr_;
  FighterVO fighter_;
  LuaCore core_;
};

}  // namespace gloomward
