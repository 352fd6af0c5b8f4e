/*
 * Starts a program with fork and exec, in its own process group with its CPUs and log, and later
 * collects its exit code. The constructor prepares everything that allocates before the fork, then
 * announces the group to the orphan guard. ended() only peeks at the child. reap() is the one
 * place that collects it, and it stores exitCode_, after which waitFor(), stop() and the
 * destructor find the stored code and touch no process id again.
 */
#include "ChildProcess.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sstream>
#include <stdexcept>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "OrphanGuard.h"

namespace gloomward::bench {
namespace {

constexpr auto STOP_GRACE = std::chrono::seconds(10);
constexpr auto POLL_STEP = std::chrono::milliseconds(10);

// Between fork and exec only async-signal-safe calls: the benchmark may hold library locks.
[[noreturn]] void becomeProgram(char* const* argv, const cpu_set_t& cpus, const char* log) {
  ::setpgid(0, 0);
  const int input = ::open("/dev/null", O_RDONLY);
  // O_APPEND lets several processes share one log, as the game server and its add-account runs do,
  // without overwriting each other's lines.
  const int output = ::open(log, O_WRONLY | O_CREAT | O_APPEND, 0600);
  // A failure here ends the child with 126 and a failed exec with 127. The constructor sees
  // neither: they arrive as ordinary exit codes from waitFor() or stop().
  if (input < 0 || output < 0 || ::dup2(input, STDIN_FILENO) < 0 || ::dup2(output, STDOUT_FILENO) < 0 ||
      ::dup2(output, STDERR_FILENO) < 0 || ::sched_setaffinity(0, sizeof cpus, &cpus) != 0) {
    ::_exit(126);
  }
  ::execv(argv[0], argv);
  ::_exit(127);
}

}  // namespace

ChildProcess::ChildProcess(const std::vector<std::string>& command, const CpuList& cpus,
                           const std::filesystem::path& log) {
  if (command.empty() || ::access(command[0].c_str(), X_OK) != 0) {
    throw std::runtime_error("Cannot run " + (command.empty() ? std::string("an empty command") : command[0]) + ": " +
                             std::strerror(errno));
  }
  // execv wants mutable pointers, so they point into this copy, which must not change once argv is
  // filled.
  std::vector<std::string> arguments = command;
  std::vector<char*> argv;
  for (auto& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  const cpu_set_t set = cpuSet(cpus);
  const std::string logPath = log.string();

  pid_ = ::fork();
  if (pid_ < 0) throw std::runtime_error("Cannot start " + command[0] + ": fork failed");
  if (pid_ == 0) becomeProgram(argv.data(), set, logPath.c_str());
  // Both sides set the group, so it exists whichever runs first.
  ::setpgid(pid_, pid_);
  guardGroup(pid_);
}

ChildProcess::~ChildProcess() { stop(); }

bool ChildProcess::ended() {
  if (exitCode_) return true;
  siginfo_t info{};
  // WNOWAIT: an ended leader stays a zombie, so its group id cannot be reused before reap().
  return ::waitid(P_PID, static_cast<id_t>(pid_), &info, WEXITED | WNOHANG | WNOWAIT) == 0 && info.si_pid == pid_;
}

// Ends the whole group and collects the leader, blocking until it is gone. The leader may still be
// running, as when stop() runs out of patience: the SIGKILL then ends it too.
int ChildProcess::reap() {
  if (exitCode_) return *exitCode_;
  // Whatever else of its group still runs goes with it.
  ::kill(-pid_, SIGKILL);
  int status = 0;
  while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
  }
  // Once the leader is collected its id may be used again, so the guard must forget it or it could
  // later kill an unrelated group.
  releaseGroup(pid_);
  // An exit with 3 gives 3; a death by SIGKILL (9) gives 128 + 9 = 137.
  exitCode_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return *exitCode_;
}

bool ChildProcess::running() { return !ended(); }

std::optional<int> ChildProcess::waitFor(std::chrono::milliseconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  // ended() is asked before the clock, so a limit of zero still collects a child that has already
  // ended.
  while (!ended()) {
    if (std::chrono::steady_clock::now() >= deadline) return std::nullopt;
    std::this_thread::sleep_for(POLL_STEP);
  }
  return reap();
}

int ChildProcess::stop() {
  if (exitCode_) return *exitCode_;
  if (!ended()) {
    ::kill(pid_, SIGTERM);
    // SIGTERM went to the leader alone, which gives it the chance to shut its own children down in
    // order.
    if (auto code = waitFor(std::chrono::duration_cast<std::chrono::milliseconds>(STOP_GRACE))) return *code;
  }
  return reap();
}

std::filesystem::path findProgram(const std::string& name, const std::string& package) {
  const char* path = std::getenv("PATH");
  // The system folders come last, so a program on PATH wins. An unset PATH only leaves an empty
  // first entry, which the loop skips.
  std::stringstream folders(std::string(path ? path : "") + ":/usr/sbin:/sbin:/usr/bin:/bin");
  for (std::string folder; std::getline(folders, folder, ':');) {
    if (folder.empty()) continue;
    const std::filesystem::path candidate = std::filesystem::path(folder) / name;
    if (::access(candidate.c_str(), X_OK) == 0) return candidate;
  }
  throw std::runtime_error("No program " + name + " on PATH or in /usr/sbin: install the Debian package " + package +
                           " (scripts/install-deps does)");
}

}  // namespace gloomward::bench
