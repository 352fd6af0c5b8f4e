/*
 * Holds the process's one host and cuts lines to the log's size. Until a host is installed,
 * current gives a default that ignores output, knows no skills and throws when asked for a core
 * script.
 */
#include "rules/lua/LuaHost.h"

#include <stdexcept>

namespace gloomward {

namespace {

class DefaultLuaHost : public LuaHost {
 public:
  void log(Level, std::string_view) override {}
  void playSound(std::string_view) override {}
  std::string coreScriptText(const std::string& name) override {
    throw std::runtime_error("Text not found location=LUA/" + name);
  }
  std::string coreScriptPlace() override { return {}; }
  const Skill* findSkill(const std::string&) override { return nullptr; }
  bool skillAble(const Skill&) override { return false; }
};

DefaultLuaHost& defaultHost() {
  static DefaultLuaHost host;
  return host;
}

std::unique_ptr<LuaHost>& installed() {
  static std::unique_ptr<LuaHost> host;
  return host;
}

}  // namespace

LuaHost& LuaHost::current() {
  if (const auto& host = installed()) return *host;
  return defaultHost();
}

// Destroys the previous host, so references taken from current before this must no longer be used.
// Nothing locks here: install while no other thread uses the host. A null pointer brings back the
// default.
void LuaHost::install(std::unique_ptr<LuaHost> host) { installed() = std::move(host); }

std::string cutLine(std::string_view line) {
  if (line.size() <= MAX_LOG_LINE_BYTES) return std::string(line);
  // Leaves room for the marker, so the result stays within MAX_LOG_LINE_BYTES.
  std::string cut(line.substr(0, MAX_LOG_LINE_BYTES - LINE_CUT_MARKER.size()));
  // Never end inside a UTF-8 sequence: drop continuation bytes and the lead byte they follow.
  while (!cut.empty() && (static_cast<unsigned char>(cut.back()) & 0xC0) == 0x80) cut.pop_back();
  // A complete last character goes too: a cut ending in C3 A9 loses A9 in the loop and C3 here.
  if (!cut.empty() && (static_cast<unsigned char>(cut.back()) & 0x80)) cut.pop_back();
  return cut + std::string(LINE_CUT_MARKER);
}

}  // namespace gloomward
