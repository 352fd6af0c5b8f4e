#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ChildProcess.h"
#include "CpuSplit.h"

namespace gloomward::bench {

struct GameServerSetup {
  std::filesystem::path program;
  // Its data folder: keys, TLS pair and the SQLite file. Processes on one database share one.
  std::filesystem::path data;
  std::filesystem::path log;
  // A postgresql:// URL; the SQLite file in `data` without one.
  std::optional<std::string> database;
  CpuList cpus;
  // Its worker threads; the server's own choice (one a CPU) without.
  std::optional<int> workers;
  // The balancer's address, when it stands behind one: its connections begin with a PROXY line.
  std::optional<std::string> proxyProtocolFrom;
};

// gloomward-server on a free port, pinned to its CPUs, taking every wrk connection from
// 127.0.0.1. Stops with the object.
class GameServerUnderLoad {
 public:
  // Throws with the server's log when it does not start.
  explicit GameServerUnderLoad(const GameServerSetup& setup);

  int port() const { return port_; }
  pid_t pid() const { return process_->pid(); }
  // The TLS pair the server made in its data folder.
  std::filesystem::path certificate() const { return data_ / "server-cert.pem"; }
  std::filesystem::path privateKey() const { return data_ / "server-key.pem"; }

 private:
  std::filesystem::path data_;
  std::unique_ptr<ChildProcess> process_;
  int port_ = 0;
};

// `count` accounts with a character each, made with the server's add-account command on the
// setup's database, and logged in through `server`: their login tokens, sent as header "jwt".
// Throws with the log when one cannot be made or is refused.
std::vector<std::string> loggedInPlayers(const GameServerSetup& setup, const GameServerUnderLoad& server, int count);

}  // namespace gloomward::bench
