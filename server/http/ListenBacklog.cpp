/*
 * Walks the descriptors in /proc/self/fd and calls listen again on each listening IPv4 or IPv6
 * socket bound to the port. If the folder cannot be opened, the backlog stays as it was.
 */
#include "server/http/ListenBacklog.h"

#include <cstdlib>
#include <dirent.h>
#include <netinet/in.h>
#include <string>
#include <sys/socket.h>

namespace gloomward::server {

void widenListenBacklog(int port) {
  DIR* fds = opendir("/proc/self/fd");
  if (!fds) return;
  while (dirent* entry = readdir(fds)) {
    int fd = std::atoi(entry->d_name);
    // Skips the standard streams, and "." and "..", which atoi turns into 0.
    if (fd <= 2) continue;
    int listening = 0;
    socklen_t length = sizeof listening;
    // Fails for descriptors that are not sockets, which drops them here.
    if (getsockopt(fd, SOL_SOCKET, SO_ACCEPTCONN, &listening, &length) != 0 || !listening) continue;
    sockaddr_storage address{};
    socklen_t addressLength = sizeof address;
    if (getsockname(fd, reinterpret_cast<sockaddr*>(&address), &addressLength) != 0) continue;
    int bound = address.ss_family == AF_INET    ? ntohs(reinterpret_cast<sockaddr_in*>(&address)->sin_port)
                : address.ss_family == AF_INET6 ? ntohs(reinterpret_cast<sockaddr_in6*>(&address)->sin6_port)
                                                : -1;
    if (bound == port) listen(fd, SOMAXCONN);
  }
  closedir(fds);
}

}  // namespace gloomward::server
