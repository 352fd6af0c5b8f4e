#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

#include "Process.h"

namespace testsupport {

// The character made with an account: RACE is human, orc, dwarf, elf, d-elf or draconid;
// SEX is m or f.
struct NewCharacter {
  std::string name;
  std::string race;
  std::string sex;
};

// The real gloomward-server, a child process on 127.0.0.1 with a fresh data folder (new
// database, new key pair) on a free port, serving the game content of the source tree. Construction waits until it
// listens and throws, with the server's output, when it stops or stays silent for 30 s; destruction stops it (SIGTERM)
// and waits for it to end.
class GameServer {
 public:
  // `extraArgs` go to the server's command line (e.g. {"--app-version", "2020.04.01"}).
  explicit GameServer(const std::vector<std::string>& extraArgs = {});
  ~GameServer();
  GameServer(const GameServer&) = delete;
  GameServer& operator=(const GameServer&) = delete;

  // Stops the server and starts it again on the same data folder (same key, accounts and
  // tokens) with other switches, e.g. a moved clock; the port may change, so point the client
  // here again afterwards.
  void restart(const std::vector<std::string>& extraArgs);

  const std::string& url() const { return url_; }              // "https://127.0.0.1:<port>"
  const std::string& pinnedKey() const { return pinnedKey_; }  // Base64 SPKI, one line
  const std::filesystem::path& dataFolder() const { return data_.path(); }
  // The content files it serves (server/content of the source tree), one JSON file per catalogue.
  static std::filesystem::path contentFolder();

  // Everything the server wrote so far; one "<METHOD> <path> <status> <n>ms" line per request,
  // written just after its answer went out.
  std::string output() const;
  // How many requests for exactly `path` (encoded, without a query) the server has logged,
  // once its log has stood still for about 45 ms.
  int requestCount(const std::string& method, const std::string& path) const;

  // "gloomward-server --data DIR add-account EMAIL PASSWORD [--character NAME RACE SEX]";
  // throws with the server's output when it fails.
  void addAccount(const std::string& email, const std::string& password,
                  const std::optional<NewCharacter>& character = std::nullopt) const;

  // Points this process's client at the server and pins its key, through the environment
  // variables GLOOMWARD_SERVER_URL and GLOOMWARD_PINNED_KEY.
  void pointClientHere() const;

  // Logs in as the client does: points the client here, POST "/auth" on the running
  // engine::Engine (driving its frames), stores the token with WsUtil::SetToken and returns it.
  // Throws when the server refuses or does not answer within `seconds`.
  std::string login(const std::string& email, const std::string& password, double seconds = 10) const;

 private:
  void start(const std::vector<std::string>& extraArgs);
  void stop();

  TempFolder data_{"gloomward-game-server"};
  pid_t pid_ = -1;
  std::string url_;
  std::string pinnedKey_;
};

// Runs frames of 1/60 s on the running engine::Engine, waiting for transfers between them as
// the headless driver does, until `done` holds or `seconds` of real time have passed.
// Answers whether `done` held.
bool runFramesUntil(const std::function<bool()>& done, double seconds = 10);

}  // namespace testsupport
