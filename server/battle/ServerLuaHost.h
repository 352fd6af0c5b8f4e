#pragma once

#include <filesystem>
#include <map>
#include <string>

#include "model/Inventory.h"
#include "rules/lua/LuaHost.h"

namespace gloomward::server {

struct Catalogue;

// The interpreters' host in the server: the core scripts read once at start from a folder, the
// catalogue's skills, skills allowed by the inventory of the fight replayed on this thread, and
// no sound. Script lines are dropped: they are the content's and the player's, not the server's.
class ServerLuaHost : public LuaHost {
 public:
  // Reads every core script of `folder` (NAME.txt); throws std::runtime_error naming the one
  // missing. `catalogue` must outlive the host.
  ServerLuaHost(const std::filesystem::path& folder, const Catalogue& catalogue);

  // While one lives, skills on this thread are tested against `wearer`'s hands.
  class Wearer {
   public:
    explicit Wearer(const Inventory& wearer);
    ~Wearer();
    Wearer(const Wearer&) = delete;
    Wearer& operator=(const Wearer&) = delete;

   private:
    const Inventory* previous_;
  };

  void log(Level, std::string_view) override {}
  bool logsChunks() override { return false; }
  void playSound(std::string_view) override {}
  std::string coreScriptText(const std::string& name) override;
  std::string coreScriptPlace() override { return place_; }
  const Skill* findSkill(const std::string& id) override;
  // Without a wearer on this thread nothing that asks for a weapon is allowed.
  bool skillAble(const Skill& skill) override;

 private:
  const Catalogue& catalogue_;
  std::string place_;
  std::map<std::string, std::string> scripts_;
};

}  // namespace gloomward::server
