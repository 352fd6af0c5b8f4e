/*
 * Keeps the set of sockets libcurl has open, filled by open and emptied by close, and searches it
 * to tell whether the peer has ended a connection. A caller knows only a pair of ports, so the
 * search asks the kernel for both ends of each socket until one matches.
 */
#include "net/ConnectionSockets.h"

#include <netinet/in.h>
#include <poll.h>
#include <set>
#include <sys/socket.h>
#include <unistd.h>

namespace gloomward {
namespace {

// Never destroyed: libcurl closes the last connections when its multi handle goes, which may
// be after this file's statics have been torn down at exit.
std::set<curl_socket_t>& sockets() {
  static auto* open = new std::set<curl_socket_t>;
  return *open;
}

// Gives the port in host byte order, to compare with plain ints; -1, for other address families,
// equals no real port.
int portOf(const sockaddr_storage& address) {
  if (address.ss_family == AF_INET) return ntohs(reinterpret_cast<const sockaddr_in&>(address).sin_port);
  if (address.ss_family == AF_INET6) return ntohs(reinterpret_cast<const sockaddr_in6&>(address).sin6_port);
  return -1;
}

bool joins(curl_socket_t socket, int localPort, int remotePort) {
  sockaddr_storage local{};
  sockaddr_storage remote{};
  socklen_t localLength = sizeof local;
  socklen_t remoteLength = sizeof remote;
  return ::getsockname(socket, reinterpret_cast<sockaddr*>(&local), &localLength) == 0 &&
         ::getpeername(socket, reinterpret_cast<sockaddr*>(&remote), &remoteLength) == 0 &&
         portOf(local) == localPort && portOf(remote) == remotePort;
}

}  // namespace

curl_socket_t ConnectionSockets::open(void*, curlsocktype, curl_sockaddr* address) {
  const curl_socket_t socket = ::socket(address->family, address->socktype | SOCK_CLOEXEC, address->protocol);
  if (socket != CURL_SOCKET_BAD) sockets().insert(socket);
  return socket;
}

int ConnectionSockets::close(void*, curl_socket_t socket) {
  // Forgotten before it is closed, since the system may give the same number to the next socket.
  sockets().erase(socket);
  return ::close(socket);
}

bool ConnectionSockets::closedByServer(int localPort, int remotePort) {
  for (const curl_socket_t socket : sockets()) {
    if (!joins(socket, localPort, remotePort)) continue;
    // The zero timeout makes poll return at once; POLLERR and POLLHUP are reported without being
    // asked for.
    pollfd waiting{socket, POLLIN | POLLRDHUP, 0};
    return ::poll(&waiting, 1, 0) > 0;
  }
  return false;
}

}  // namespace gloomward
