#include "rules/lua/LuaPassiveSkills.h"

namespace gloomward {

namespace {

FighterVO fighterWith(const Attr& attr) {
  FighterVO fighter;
  fighter.attr = attr;
  return fighter;
}

// The effects work on the fighter's copy; the caller's set follows it after every chunk, also
// after a failing one, as if the effect had written to it directly.
struct WriteBack {
  const Attr& from;
  Attr& to;
  ~WriteBack() { to = from; }
};

}  // namespace

LuaPassiveSkills::LuaPassiveSkills(Attr& attr) : attr_(&attr), fighter_(fighterWith(attr)), core_(fighter_, fighter_) {
  Run("return setPlayers(f1, f2)", "setPlayers");
}

void LuaPassiveSkills::SetAttr(Attr& attr) {
  attr_ = &attr;
  // Assigned member by member in place: the scripts hold references into this very fighter.
  fighter_ = fighterWith(attr);
}

LuaPassiveSkills& LuaPassiveSkills::For(Attr& attr, LuaPassiveSkills* shared, std::optional<LuaPassiveSkills>& own) {
  if (!shared) return own.emplace(attr);
  shared->SetAttr(attr);
  return *shared;
}

void LuaPassiveSkills::ExecuteSkill(const Skill& skill) { Run(CLOSURE_CLEAR + skill.effect + RETURN_STACK, skill.id); }

void LuaPassiveSkills::ExecuteRelic(const std::string& effect, const std::string& chunkName) {
  Run(CLOSURE_CLEAR + effect, chunkName);
}

void LuaPassiveSkills::Run(const std::string& chunk, const std::string& chunkName) {
  WriteBack writeBack{fighter_.attr, *attr_};
  core_.DoEffect(chunk, chunkName);
}

}  // namespace gloomward
