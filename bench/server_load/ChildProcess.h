#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

#include "CpuSplit.h"

namespace gloomward::bench {

// A program run in a process group of its own (so its own children go with it), pinned to
// `cpus` before its first instruction (threads it starts inherit that), standard output and
// error appended to `log`, standard input from /dev/null. The group is announced to the
// orphan guard. Destruction stops it.
class ChildProcess {
 public:
  // `command[0]` is the program's full path; throws when it cannot be run.
  ChildProcess(const std::vector<std::string>& command, const CpuList& cpus, const std::filesystem::path& log);
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  pid_t pid() const { return pid_; }
  // Whether it has not ended yet.
  bool running();
  // Waits up to `limit` for it to end by itself; its exit code (128 + signal when killed), or
  // nothing when it still runs.
  std::optional<int> waitFor(std::chrono::milliseconds limit);
  // SIGTERM, up to 10 s to end, then SIGKILL to its whole group; its exit code.
  int stop();

 private:
  bool ended();
  int reap();

  pid_t pid_ = -1;
  std::optional<int> exitCode_;
};

// The full path of a program found on PATH or in the system folders (nginx lives in
// /usr/sbin, often not on a user's PATH); throws naming the package to install.
std::filesystem::path findProgram(const std::string& name, const std::string& package);

}  // namespace gloomward::bench
