/*
 * Finds a port by binding a socket to port 0 on the loopback address and reading back the number
 * the kernel chose.
 */
#include "FreePort.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>

namespace gloomward::bench {

int freeLoopbackPort() {
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  const bool bound = fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
                     ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0;
  // Closing gives the port back so that the caller's program can bind it; nothing reserves it in
  // between.
  if (fd >= 0) ::close(fd);
  if (!bound) throw std::runtime_error("Cannot find a free port on 127.0.0.1");
  return ntohs(address.sin_port);
}

}  // namespace gloomward::bench
