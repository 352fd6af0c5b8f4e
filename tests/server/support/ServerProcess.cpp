/*
 * Starts the server program as a child process and collects what it prints through one pipe.
 * Commands that end by themselves are read to the end by runServerCommand under a time limit. A
 * lasting server gets a reader thread that appends to output_ under mutex_, while the test's
 * thread searches copies of that text for the port or for log lines. Both ways go through
 * spawnServer, and each child is reaped by waitForExit.
 */
#include "tests/server/support/ServerProcess.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <fstream>
#include <gtest/gtest.h>
#include <poll.h>
#include <regex>
#include <signal.h>
#include <spawn.h>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

#include "tests/server/support/TestDatabaseChoice.h"

extern char** environ;

namespace gloomward::test {
namespace {

// Names the data folder's PostgreSQL database when the tests run on PostgreSQL, unless the test
// names a database itself.
void withTestDatabase(std::vector<std::string>& arguments) {
  if (!testsUsePostgres() || std::find(arguments.begin(), arguments.end(), "--database") != arguments.end()) return;
  const auto data = std::find(arguments.begin(), arguments.end(), "--data");
  if (data == arguments.end() || data + 1 == arguments.end()) return;
  // Made before the insert, which may move the vector's storage and leave `data` dangling.
  const std::string url = postgresDatabaseOf(*(data + 1));
  arguments.insert(arguments.end(), {"--database", url});
}

// Starts the program with its standard output and error on one pipe; answers the read end.
pid_t spawnServer(const std::vector<std::string>& arguments, int& readEnd) {
  int fds[2];
  // Close-on-exec keeps both ends out of other children: a second server holding the first one's
  // write end would keep that pipe from ever reporting its end. The copies made by dup2 below do
  // not carry the flag, so the child's output stays open.
  if (::pipe2(fds, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, fds[1], STDERR_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);

  std::vector<std::string> all = {GLOOMWARD_SERVER_BINARY};
  all.insert(all.end(), arguments.begin(), arguments.end());
  withTestDatabase(all);
  std::vector<char*> argv;
  // argv points into the strings of `all`, which therefore must not change from here until the
  // spawn.
  for (auto& argument : all) argv.push_back(argument.data());
  argv.push_back(nullptr);

  pid_t pid = -1;
  const int failed = posix_spawn(&pid, GLOOMWARD_SERVER_BINARY, &actions, nullptr, argv.data(), environ);
  // The write end in this process is closed next, whether or not the spawn worked; while it stayed
  // open, reading would never come to an end.
  posix_spawn_file_actions_destroy(&actions);
  ::close(fds[1]);
  if (failed != 0) {
    ::close(fds[0]);
    throw std::runtime_error(std::string("cannot start ") + GLOOMWARD_SERVER_BINARY);
  }
  readEnd = fds[0];
  return pid;
}

// A child ended by a signal gives 128 plus the signal's number, as in a shell: SIGKILL, 9, gives
// 137.
int waitForExit(pid_t pid) {
  int status = 0;
  ::waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// Only the first line, without its newline; empty when the file cannot be read.
std::string readKeyFile(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::string key;
  std::getline(in, key);
  return key;
}

}  // namespace

// The output is read to its end before the exit is waited for: a child that fills the pipe would
// block on its write and never exit.
CommandResult runServerCommand(const std::vector<std::string>& arguments, std::chrono::seconds limit) {
  int fd = -1;
  const pid_t pid = spawnServer(arguments, fd);
  CommandResult result;
  const auto deadline = std::chrono::steady_clock::now() + limit;
  bool overTime = false;
  char buffer[4096];
  while (true) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    pollfd readable{fd, POLLIN, 0};
    if (left.count() <= 0 || ::poll(&readable, 1, static_cast<int>(left.count())) == 0) {
      overTime = true;
      break;
    }
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    result.output.append(buffer, static_cast<size_t>(n));
  }
  ::close(fd);
  // Killed before the wait, which has no time limit of its own.
  if (overTime) ::kill(pid, SIGKILL);
  const int code = waitForExit(pid);
  result.exitCode = overTime ? -1 : code;
  return result;
}

int64_t addAccount(const std::filesystem::path& data, const std::string& email, const std::string& password,
                   const std::vector<std::string>& character) {
  std::vector<std::string> arguments = {"--data", data.string(), "add-account", email, password};
  if (!character.empty()) arguments.push_back("--character");
  arguments.insert(arguments.end(), character.begin(), character.end());
  const CommandResult result = runServerCommand(arguments);
  std::smatch match;
  // The id is taken from the program's output: `created (id 42)` gives 42. An exit code of 0
  // without that text is a failure too.
  if (result.exitCode != 0 || !std::regex_search(result.output, match, std::regex(R"(created \(id (\d+)\))"))) {
    throw std::runtime_error("add-account " + email + " failed:\n" + result.output);
  }
  return std::stoll(match[1]);
}

ServerProcess::ServerProcess(const std::filesystem::path& data, const std::vector<std::string>& extra) {
  std::vector<std::string> arguments = {"--data", data.string(), "--port", "0"};
  arguments.insert(arguments.end(), extra.begin(), extra.end());
  int fd = -1;
  pid_ = spawnServer(arguments, fd);
  // The reader runs before the wait for the port, since that wait looks only at what the reader
  // has stored.
  reader_ = std::thread([this, fd] { readOutput(fd); });

  // Any address the server was told to listen on, an IPv6 one in brackets.
  const std::regex listening(R"(Listening on https://\S+:(\d+))");
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (std::chrono::steady_clock::now() < deadline) {
    std::smatch match;
    const std::string text = output();
    if (std::regex_search(text, match, listening)) {
      port_ = std::stoi(match[1]);
      pinnedKey_ = readKeyFile(data / "server-key.pub.b64");
      return;
    }
    {
      const std::lock_guard lock(mutex_);
      // A server that exits early ends the wait at once instead of after 30 seconds.
      if (ended_) break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  // A constructor that throws gets no destructor call, so the child is killed and reaped here. The
  // thread must be joined as well: destroying a joinable std::thread terminates the program.
  const std::string text = output();
  ::kill(pid_, SIGKILL);
  waitForExit(pid_);
  reader_.join();
  throw std::runtime_error("the server did not start listening:\n" + text);
}

ServerProcess::~ServerProcess() {
  if (pid_ > 0) {
    // stop() joins the reader, so the failure message has the complete output.
    EXPECT_EQ(stop(), 0) << "the server did not stop cleanly:\n" << output();
  }
}

// For one call per server. The join comes after the exit, when the pipe's end lets the reader
// finish; pid_ at -1 tells the destructor that nothing is left to stop.
int ServerProcess::stop() {
  ::kill(pid_, SIGTERM);
  const int code = waitForExit(pid_);
  pid_ = -1;
  reader_.join();
  return code;
}

bool ServerProcess::waitForOutput(const std::string& text, size_t from) const {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  // A `from` past the end of the text finds nothing yet and keeps waiting. Passing the output's
  // size from before a request makes older lines not count.
  while (output().find(text, from) == std::string::npos) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

// Needs a running server: the status file goes away with the process, and stop() resets pid_.
int64_t ServerProcess::peakMemoryBytes() const {
  std::ifstream status("/proc/" + std::to_string(pid_) + "/status");
  for (std::string line; std::getline(status, line);) {
    // stoll skips the blanks after the label and stops before the unit: `VmHWM:   51200 kB` gives
    // 51200 * 1024 = 52428800.
    if (line.starts_with("VmHWM:")) return std::stoll(line.substr(6)) * 1024;  // in kB
  }
  throw std::runtime_error("no VmHWM line in /proc/" + std::to_string(pid_) + "/status");
}

// A copy, because the reader thread may append to output_ as soon as the lock is released.
std::string ServerProcess::output() const {
  const std::lock_guard lock(mutex_);
  return output_;
}

// Runs on reader_ and owns `fd`. The lock is taken only for the append, never during the blocking
// read, so output() does not have to wait for the server to print.
void ServerProcess::readOutput(int fd) {
  char buffer[4096];
  for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) != 0;) {
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) break;
    const std::lock_guard lock(mutex_);
    output_.append(buffer, static_cast<size_t>(n));
  }
  ::close(fd);
  const std::lock_guard lock(mutex_);
  // Set after the last append, so whoever sees it true also finds all the output in place.
  ended_ = true;
}

}  // namespace gloomward::test
