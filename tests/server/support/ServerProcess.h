#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <string>
#include <sys/types.h>
#include <thread>
#include <vector>

namespace gloomward::test {

// What a finished run of the server program printed (standard output and error together).
struct CommandResult {
  int exitCode = -1;
  std::string output;
};

// Runs `gloomward-server` with these arguments to the end; one still running after `limit` is
// killed, its exit code -1.
CommandResult runServerCommand(const std::vector<std::string>& arguments,
                               std::chrono::seconds limit = std::chrono::seconds(60));

// Runs `gloomward-server --data DIR add-account EMAIL PASSWORD [--character NAME RACE SEX]`
// and answers the new account's id; throws with the program's output when it fails.
int64_t addAccount(const std::filesystem::path& data, const std::string& email, const std::string& password,
                   const std::vector<std::string>& character = {});

// The real server on 127.0.0.1, on a port of its choosing, for as long as the object lives.
class ServerProcess {
 public:
  // Starts `gloomward-server --data DIR --port 0 EXTRA...` and waits for its "Listening on" line;
  // throws with the server's output when it exits or takes more than 30 seconds instead.
  explicit ServerProcess(const std::filesystem::path& data, const std::vector<std::string>& extra = {});
  // Stops it unless stop() did, expecting a clean exit.
  ~ServerProcess();
  ServerProcess(const ServerProcess&) = delete;
  ServerProcess& operator=(const ServerProcess&) = delete;

  int port() const { return port_; }
  pid_t pid() const { return pid_; }
  // The Base64 SubjectPublicKeyInfo from the file the server names at start.
  const std::string& pinnedKey() const { return pinnedKey_; }
  // Stops it with SIGTERM, waits for it and answers its exit status; output() then holds
  // everything it printed.
  int stop();

  // Everything printed so far.
  std::string output() const;
  // Waits up to five seconds for `text` to appear in the output past its first `from` bytes;
  // the server writes its log from a thread of its own, a moment after it answered.
  bool waitForOutput(const std::string& text, size_t from = 0) const;
  // The most memory the server has held at once so far (its peak resident set).
  int64_t peakMemoryBytes() const;

 private:
  void readOutput(int fd);

  pid_t pid_ = -1;
  int port_ = 0;
  std::string pinnedKey_;
  std::thread reader_;
  mutable std::mutex mutex_;
  std::string output_;
  bool ended_ = false;
};

}  // namespace gloomward::test
