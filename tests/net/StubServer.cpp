/*
 * Answers HTTPS requests on a loopback port from inside the test process. The constructor loads
 * the certificate, binds the port and starts an accepting thread, which gives each connection a
 * thread of its own. That thread completes the TLS handshake, then loops: it reads a request,
 * records it under the mutex and sends whatever the answer function returned. The destructor
 * raises stopping_ and joins the accepting thread before the connection threads, then frees the
 * socket and context they used.
 */
#include "StubServer.h"

#include <algorithm>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>

namespace nettest {
namespace {

std::string reasonOf(int status) {
  switch (status) {
    case 200:
      return "OK";
    case 302:
      return "Found";
    case 400:
      return "Bad Request";
    case 404:
      return "Not Found";
    case 500:
      return "Internal Server Error";
    default:
      return "Status";
  }
}

ReceivedRequest parseHead(const std::string& head) {
  ReceivedRequest request;
  std::size_t lineEnd = head.find("\r\n");
  const std::string first = head.substr(0, lineEnd);
  const auto space = first.find(' ');
  request.method = first.substr(0, space);
  // The target lies between the first and the last space: in "GET /time HTTP/1.1" they are at 3
  // and 9, so five characters from 4 give "/time".
  request.target = first.substr(space + 1, first.rfind(' ') - space - 1);
  for (std::size_t at = lineEnd + 2; at < head.size();) {
    // The caller cuts the head before the blank line, so the last header has no line end and runs
    // to the end of the head.
    lineEnd = std::min(head.find("\r\n", at), head.size());
    const std::string line = head.substr(at, lineEnd - at);
    at = lineEnd + 2;
    const auto colon = line.find(':');
    if (colon == std::string::npos) continue;
    std::string value = line.substr(colon + 1);
    // For a value of nothing but spaces the search gives npos and the erase empties it, so "jwt: "
    // is kept as an empty value.
    value.erase(0, value.find_first_not_of(' '));
    request.headers[line.substr(0, colon)] = value;
  }
  return request;
}

}  // namespace

StubServer::StubServer(Answer answer, const TestCertificate& certificate, StubConnections connections)
    : answer_(std::move(answer)), kept_(connections) {
  // A client that hangs up early must not end the test program.
  ::signal(SIGPIPE, SIG_IGN);
  context_ = SSL_CTX_new(TLS_server_method());
  if (!context_ || SSL_CTX_use_certificate(context_, certificate.certificate.get()) != 1 ||
      SSL_CTX_use_PrivateKey(context_, certificate.key.get()) != 1)
    throw std::runtime_error("the stub server could not load its certificate");

  listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  // The port stays 0, so the kernel picks a free one and getsockname reads back which.
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  if (listener_ < 0 || ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      ::listen(listener_, 64) != 0 || ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0)
    throw std::runtime_error("the stub server could not listen on 127.0.0.1");
  port_ = ntohs(address.sin_port);
  // Started last, because the thread uses the context and the listener at once.
  acceptor_ = std::thread([this] { acceptLoop(); });
}

StubServer::~StubServer() {
  stopping_ = true;
  // Joined first: this thread appends to connections_, so the loop below may walk the vector only
  // once it has ended.
  acceptor_.join();
  for (auto& connection : connections_) connection.join();
  ::close(listener_);
  SSL_CTX_free(context_);
}

std::vector<ReceivedRequest> StubServer::received() const {
  std::lock_guard lock(mutex_);
  return received_;
}

std::string StubServer::response(int status, const std::string& body, const std::string& extraHeaders,
                                 StubConnections connections) {
  return "HTTP/1.1 " + std::to_string(status) + " " + reasonOf(status) +
         "\r\nContent-Length: " + std::to_string(body.size()) + "\r\n" +
         (connections == StubConnections::OneRequest ? "Connection: close\r\n" : "") + extraHeaders + "\r\n" + body;
}

void StubServer::acceptLoop() {
  while (!stopping_) {
    pollfd waiting{listener_, POLLIN, 0};
    // Waits at most 20 ms at a time, so that a raised stopping_ is noticed even when no client
    // comes.
    if (::poll(&waiting, 1, 20) <= 0) continue;
    const int socket = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
    if (socket < 0) continue;
    connections_.emplace_back([this, socket] { serve(socket); });
  }
}

std::optional<ReceivedRequest> StubServer::readRequest(SSL* tls, std::string& data) {
  char buffer[16 * 1024];
  std::size_t headEnd = std::string::npos;
  std::size_t wanted = 0;
  while (!stopping_) {
    if (headEnd == std::string::npos && (headEnd = data.find("\r\n\r\n")) != std::string::npos) {
      const auto head = parseHead(data.substr(0, headEnd));
      auto length = head.headers.find("Content-Length");
      // The end of the request within data. For "POST /e HTTP/1.1", "Content-Length: 2" and the
      // body "{}", headEnd is 35 and wanted is 35 + 4 + 2 = 41.
      wanted = headEnd + 4 + (length == head.headers.end() ? 0 : std::stoul(length->second));
    }
    if (headEnd != std::string::npos && data.size() >= wanted) {
      ReceivedRequest request = parseHead(data.substr(0, headEnd));
      request.body = data.substr(headEnd + 4, wanted - headEnd - 4);
      data.erase(0, wanted);
      return request;
    }
    const int n = SSL_read(tls, buffer, sizeof buffer);
    if (n <= 0) break;
    data.append(buffer, static_cast<std::size_t>(n));
  }
  return std::nullopt;
}

void StubServer::serve(int socket) {
  // Bounds each blocking read, so a silent client cannot hold this thread, and the destructor
  // joining it, for ever.
  timeval timeout{5, 0};
  ::setsockopt(socket, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
  SSL* tls = SSL_new(context_);
  SSL_set_fd(tls, socket);
  if (SSL_accept(tls) == 1) {
    ++handshakes_;
    std::string data;
    while (auto request = readRequest(tls, data)) {
      {
        // Recorded before the answer is made, so a request that gets HANG_UP still shows in
        // received(). The lock ends before answer_ runs, so answers on several connections can
        // overlap.
        std::lock_guard lock(mutex_);
        received_.push_back(*request);
      }
      const std::string reply = answer_(*request);
      if (reply == HANG_UP) break;
      SSL_write(tls, reply.data(), static_cast<int>(reply.size()));
      if (kept_ == StubConnections::OneRequest) {
        SSL_shutdown(tls);
        break;
      }
    }
  }
  // SSL_set_fd leaves the socket with the caller, so freeing the TLS state does not close it.
  SSL_free(tls);
  ::close(socket);
}

}  // namespace nettest
