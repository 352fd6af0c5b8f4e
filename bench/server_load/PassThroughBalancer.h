#pragma once

#include <filesystem>
#include <memory>
#include <vector>

#include "ChildProcess.h"
#include "CpuSplit.h"

namespace gloomward::bench {

struct BalancerSetup {
  std::filesystem::path program;  // nginx
  // The deployment's configuration, with its @RUN@, @LISTEN@ and @SERVERS@ still to fill in.
  std::filesystem::path configuration;
  std::filesystem::path folder;
  std::vector<int> serverPorts;
  // The servers' certificate: the balancer passes their TLS through.
  std::filesystem::path certificate;
  CpuList cpus;
};

// nginx as the deployment runs it in front of the game servers, on 127.0.0.1 at a free port,
// master and workers on `cpus`. Stops with the object.
class PassThroughBalancer {
 public:
  // Throws with nginx's error log when it does not start or does not reach a server.
  explicit PassThroughBalancer(const BalancerSetup& setup);

  int port() const { return port_; }
  // The master; its workers are its children.
  pid_t pid() const { return process_->pid(); }

 private:
  int port_ = 0;
  std::unique_ptr<ChildProcess> process_;
};

}  // namespace gloomward::bench
