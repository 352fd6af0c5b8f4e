/*
 * Runs the game server as a child process for tests. The constructor starts it on a fresh data
 * folder, polls its output file until it names its address, then reads the key it wrote; the
 * destructor stops it. Accounts are added by a second run of the same program on the same folder.
 */
#include "ServerProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>
#include <vector>

extern char** environ;

namespace nettest {
namespace {

const std::filesystem::path PROGRAM = GLOOMWARD_SERVER_PROGRAM;
constexpr const char* LISTENING = "Listening on ";

// A file that does not exist yet reads as empty text, which both callers take as "nothing there".
std::string readFile(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

ServerProcess::ServerProcess() {
  const auto log = data_.path() / "server.log";
  // Port 0 lets the system pick a free port, so the real one is known only from the server's
  // output.
  std::vector<std::string> args{PROGRAM.string(), "--data", data_.path().string(), "--port", "0"};
  // Points into the strings of `args`, which must stay unchanged until the spawn; the list ends
  // with a null pointer.
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);

  // The server's output goes to a file, so it never blocks on a full pipe.
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  // Actions run in order: stderr joins the file only because stdout was opened on it first.
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  const int started = posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (started != 0) throw std::runtime_error("cannot start " + PROGRAM.string());

  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (url_.empty()) {
    const std::string output = readFile(log);
    if (auto at = output.find(LISTENING); at != std::string::npos) {
      // The file may be read in the middle of a write. Only a space or line end after the address
      // proves it complete; otherwise a port could be cut short.
      const auto end = output.find_first_of(" \r\n", at + std::string(LISTENING).size());
      if (end != std::string::npos) url_ = output.substr(at + std::string(LISTENING).size(), end - at - std::string(LISTENING).size());
    }
    int status = 0;
    // WNOHANG makes this a look, not a wait: it gives the pid only once the server has ended.
    if (url_.empty() && waitpid(pid_, &status, WNOHANG) == pid_) {
      pid_ = -1;
      throw std::runtime_error("gloomward-server stopped before listening:\n" + output);
    }
    if (url_.empty() && std::chrono::steady_clock::now() > deadline)
      throw std::runtime_error("gloomward-server did not print \"Listening on\" within 30 s:\n" + output);
    if (url_.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  pinnedKey_ = readFile(data_.path() / "server-key.pub.b64");
  while (!pinnedKey_.empty() && (pinnedKey_.back() == '\n' || pinnedKey_.back() == '\r')) pinnedKey_.pop_back();
  if (pinnedKey_.empty()) throw std::runtime_error("gloomward-server wrote no server-key.pub.b64");
}

ServerProcess::~ServerProcess() {
  if (pid_ <= 0) return;
  kill(pid_, SIGTERM);
  int status = 0;
  // Waits for the real end, so the server is gone before the data folder member is destroyed.
  waitpid(pid_, &status, 0);
}

void ServerProcess::addAccount(const std::string& email, const std::string& password) const {
  const auto result =
      testsupport::runProcess(PROGRAM, {"--data", data_.path().string(), "add-account", email, password});
  if (result.exitCode != 0)
    throw std::runtime_error("gloomward-server add-account failed (" + std::to_string(result.exitCode) + "):\n" +
                             result.output);
}

}  // namespace nettest
