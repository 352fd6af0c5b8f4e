/*
 * Serves the Lua interpreters from memory: the constructor reads the core scripts, and later
 * requests are answered from that map. Whether a skill may be used depends on a wearer set per
 * thread, so a Wearer must be alive around a replay.
 */
#include "server/battle/ServerLuaHost.h"

#include <algorithm>
#include <stdexcept>

#include "rules/Requirements.h"
#include "rules/lua/CoreScripts.h"
#include "server/catalogue/Catalogue.h"
#include "server/util/Files.h"

namespace gloomward::server {
namespace {

// One pointer per thread, so fights replayed at the same time on different threads don't see each
// other's inventory. It doesn't own the inventory, which must outlive the Wearer.
thread_local const Inventory* threadWearer = nullptr;

}  // namespace

ServerLuaHost::ServerLuaHost(const std::filesystem::path& folder, const Catalogue& catalogue)
    : catalogue_(catalogue), place_(folder.string()) {
  for (const char* name : CoreScripts::NAMES) {
    const auto file = folder / (std::string(name) + ".txt");
    if (!std::filesystem::is_regular_file(file)) {
      throw std::runtime_error("The battle script " + file.string() +
                               " is missing: the server replays wins with the client's scripts (--scripts DIR).");
    }
    scripts_[name] = readFile(file);
  }
}

// Remembering the previous wearer lets Wearers nest: the inner one's end brings the outer one's
// inventory back.
ServerLuaHost::Wearer::Wearer(const Inventory& wearer) : previous_(threadWearer) { threadWearer = &wearer; }

ServerLuaHost::Wearer::~Wearer() { threadWearer = previous_; }

std::string ServerLuaHost::coreScriptText(const std::string& name) {
  const auto found = scripts_.find(name);
  if (found == scripts_.end()) throw std::runtime_error("Text not found location=LUA/" + name);
  return found->second;
}

const Skill* ServerLuaHost::findSkill(const std::string& id) {
  const auto found = std::ranges::find(catalogue_.skills, id, &Skill::id);
  return found == catalogue_.skills.end() ? nullptr : &*found;
}

bool ServerLuaHost::skillAble(const Skill& skill) {
  // Comes before the wearer test, so a skill without requirements is allowed even when no Wearer
  // is alive.
  if (skill.require.empty()) return true;
  return threadWearer && AbleToUse(skill, *threadWearer, catalogue_);
}

}  // namespace gloomward::server
