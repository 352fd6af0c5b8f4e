#pragma once

#include <atomic>
#include <string>

#include "rules/lua/LuaHost.h"
#include "tools/sim/SimContent.h"

namespace gloomward::sim {

// The interpreters' host for fights without a client: the core scripts of a resource folder,
// the content's skills, every skill usable (a build brings the weapons it needs), and a log
// that keeps only the count of errors. Any thread.
class SimHost : public LuaHost {
 public:
  SimHost(const SimContent& content, std::string resources) : content_(content), resources_(std::move(resources)) {}

  void log(Level level, std::string_view) override {
    if (level == Level::Error) errors_.fetch_add(1, std::memory_order_relaxed);
  }
  bool logsChunks() override { return false; }
  void playSound(std::string_view) override {}
  std::string coreScriptText(const std::string& name) override;
  std::string coreScriptPlace() override { return resources_; }
  const Skill* findSkill(const std::string& id) override { return content_.FindSkill(id); }
  bool skillAble(const Skill&) override { return true; }

  long errors() const { return errors_.load(); }

 private:
  const SimContent& content_;
  std::string resources_;
  std::atomic<long> errors_{0};
};

}  // namespace gloomward::sim
