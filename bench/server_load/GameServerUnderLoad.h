#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "ChildProcess.h"
#include "CpuSplit.h"

namespace gloomward::bench {

// gloomward-server on a fresh data folder inside `folder` (its log there too), pinned to
// `cpus`, with one account that has a character and is logged in. Stops with the object.
class GameServerUnderLoad {
 public:
  // Throws with the server's log when it does not start or refuses the login.
  GameServerUnderLoad(const std::filesystem::path& program, const std::filesystem::path& folder, const CpuList& cpus);

  int port() const { return port_; }
  pid_t pid() const { return process_->pid(); }
  // The player's login token, sent as header "jwt".
  const std::string& token() const { return token_; }
  // The TLS pair the server made in its data folder.
  std::filesystem::path certificate() const { return data_ / "server-cert.pem"; }
  std::filesystem::path privateKey() const { return data_ / "server-key.pem"; }

 private:
  std::filesystem::path data_;
  std::filesystem::path log_;
  std::unique_ptr<ChildProcess> process_;
  int port_ = 0;
  std::string token_;
};

}  // namespace gloomward::bench
