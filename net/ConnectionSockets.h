#pragma once

#include <curl/curl.h>

namespace gloomward {

// The sockets of every connection libcurl holds to a server, so that a request about to go out
// on a connection kept from an earlier one can look at it first: libcurl hands its callbacks
// the connection's ports, not its socket. Main thread only, as every transfer is.
class ConnectionSockets {
 public:
  // For CURLOPT_OPENSOCKETFUNCTION and CURLOPT_CLOSESOCKETFUNCTION: libcurl makes and closes
  // its sockets through these (their data pointer is not used), so each is known while it lives.
  static curl_socket_t open(void* unused, curlsocktype purpose, curl_sockaddr* address);
  static int close(void* unused, curl_socket_t socket);

  // The server has closed, or is closing, the connection between these local and remote ports:
  // it is idle, yet there is something to read (its TLS close_notify, its FIN) or an error
  // waits. An HTTP/1.1 server sends nothing on an idle connection but that. False when no
  // such connection is known.
  static bool closedByServer(int localPort, int remotePort);
};

}  // namespace gloomward
