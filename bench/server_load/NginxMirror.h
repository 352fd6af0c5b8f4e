#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "ChildProcess.h"
#include "CpuSplit.h"

namespace gloomward::bench {

// An answer nginx gives as it stands, to a GET of `path` ("/" and letters).
struct MirroredAnswer {
  std::string path;
  std::string contentType;
  std::string body;
};

struct NginxSetup {
  std::filesystem::path program;
  // Its prefix: configuration, pid file, logs, temporary folders and the answers' files.
  std::filesystem::path folder;
  // The game server's TLS pair, so both do the same handshake.
  std::filesystem::path certificate;
  std::filesystem::path privateKey;
  std::vector<MirroredAnswer> answers;
  size_t workers = 1;
  // The most connections a run opens; one worker may get them all.
  int maxConnections = 1000;
  CpuList cpus;
};

// nginx on 127.0.0.1 at a free port, as the current user, from its own prefix folder; every
// other path answers 404. TLS 1.2 and 1.3, as the game server. Its master and workers all on
// `cpus` (the workers inherit the master's affinity). Stops with the object: fast shutdown,
// then SIGKILL to its group.
class NginxMirror {
 public:
  // Throws with nginx's error log when it does not start.
  explicit NginxMirror(const NginxSetup& setup);

  int port() const { return port_; }
  // The master; its workers are its children.
  pid_t pid() const { return process_->pid(); }

 private:
  int port_ = 0;
  std::unique_ptr<ChildProcess> process_;
};

}  // namespace gloomward::bench
