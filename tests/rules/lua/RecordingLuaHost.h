#pragma once

#include <cstdlib>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "rules/lua/LuaHost.h"

namespace gloomward {

// A host for the bridge's own tests: the built core scripts ($GLOOMWARD_RESOURCES/LUA), a log
// kept as the in-game log writes it ("\nINFO line", "\nERROR line", "\nTRACE line"), the sounds
// asked for, and a small catalogue whose skills in `usable` pass the equipment test.
class RecordingLuaHost : public LuaHost {
 public:
  // Installs a fresh host and answers it; it stays until the next install.
  static RecordingLuaHost& Install() {
    auto host = std::make_unique<RecordingLuaHost>();
    RecordingLuaHost& installed = *host;
    LuaHost::install(std::move(host));
    return installed;
  }

  void log(Level level, std::string_view line) override {
    static constexpr const char* PREFIX[] = {"\nINFO ", "\nERROR ", "\nTRACE "};
    lines += PREFIX[static_cast<int>(level)];
    lines += line;
  }
  void playSound(std::string_view name) override { sounds.emplace_back(name); }
  std::string coreScriptText(const std::string& name) override {
    std::ifstream in(coreScriptPlace() + "/LUA/" + name + ".txt");
    if (!in) throw std::runtime_error("Text not found location=LUA/" + name);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }
  std::string coreScriptPlace() override {
    const char* folder = std::getenv("GLOOMWARD_RESOURCES");
    if (!folder) throw std::runtime_error("GLOOMWARD_RESOURCES names no folder; ctest sets it to the built resources");
    return folder;
  }
  const Skill* findSkill(const std::string& id) override {
    for (const Skill& skill : skills)
      if (skill.id == id) return &skill;
    return nullptr;
  }
  bool skillAble(const Skill& skill) override { return usable.contains(skill.id); }

  std::string lines;
  std::vector<std::string> sounds;
  std::vector<Skill> skills;
  std::set<std::string> usable;
};

}  // namespace gloomward
