#include "OrphanGuard.h"

#include <cerrno>
#include <csignal>
#include <set>
#include <stdexcept>
#include <string>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace gloomward::bench {
namespace {

// The benchmark's end of the socket; its closing, however it happens, is the guard's cue.
int guardSocket = -1;
pid_t guardPid = -1;

// Lines "+PGID", "-PGID" and "fFOLDER" until end of file, then SIGKILL to the groups still
// listed and the folders removed.
[[noreturn]] void guardUntilEnd(int socket) {
  // Ctrl-C and a kill of the terminal's group reach the guard too: it must outlive them.
  for (const int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) std::signal(signal, SIG_IGN);
  std::set<pid_t> groups;
  std::vector<std::filesystem::path> folders;
  std::string pending;
  char buffer[256];
  for (ssize_t n; (n = ::read(socket, buffer, sizeof buffer)) != 0;) {
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) break;
    pending.append(buffer, static_cast<size_t>(n));
    for (size_t end; (end = pending.find('\n')) != std::string::npos; pending.erase(0, end + 1)) {
      const std::string value = pending.substr(1, end - 1);
      if (pending[0] == 'f') {
        folders.emplace_back(value);
      } else if (pending[0] == '+') {
        groups.insert(static_cast<pid_t>(std::stol(value)));
      } else {
        groups.erase(static_cast<pid_t>(std::stol(value)));
      }
    }
  }
  for (const pid_t group : groups) ::kill(-group, SIGKILL);
  std::error_code ignored;
  for (const auto& folder : folders) std::filesystem::remove_all(folder, ignored);
  ::_exit(0);
}

void tell(char kind, const std::string& value) {
  const std::string line = kind + value + "\n";
  // MSG_NOSIGNAL: a guard that is gone must not take the benchmark with it.
  ::send(guardSocket, line.data(), line.size(), MSG_NOSIGNAL);
}

}  // namespace

void startOrphanGuard() {
  int ends[2];
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) throw std::runtime_error("socketpair failed");
  guardPid = ::fork();
  if (guardPid < 0) throw std::runtime_error("Cannot start the process that cleans up after the benchmark");
  if (guardPid == 0) {
    ::close(ends[0]);
    guardUntilEnd(ends[1]);
  }
  ::close(ends[1]);
  guardSocket = ends[0];
}

void guardGroup(pid_t group) { tell('+', std::to_string(group)); }

void releaseGroup(pid_t group) { tell('-', std::to_string(group)); }

void guardFolder(const std::filesystem::path& folder) { tell('f', folder.string()); }

void endOrphanGuard() {
  if (guardSocket < 0) return;
  ::close(guardSocket);
  guardSocket = -1;
  ::waitpid(guardPid, nullptr, 0);
}

}  // namespace gloomward::bench
