#pragma once

#include <atomic>
#include <functional>
#include <map>
#include <mutex>
#include <openssl/ssl.h>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "TestCertificate.h"

namespace nettest {

// A request as the stub read it off the wire.
struct ReceivedRequest {
  std::string method;
  std::string target;                          // as sent, still encoded
  std::map<std::string, std::string> headers;  // every header line, empty values included
  std::string body;
};

// How long the stub keeps a connection.
enum class StubConnections {
  OneRequest,  // closed after the first answer
  Kept,        // read on for further requests until the client closes it or an answer is HANG_UP
};

// A bare HTTPS server in this process, for what the real game server cannot be made to do
// (a malformed body, a 500, a redirect, an oversized body, a connection dropped after the
// request came) and to show the exact bytes a request carried. `answer` writes the whole HTTP
// response.
class StubServer {
 public:
  using Answer = std::function<std::string(const ReceivedRequest&)>;
  // An answer that closes the connection without a byte of answer.
  static inline const std::string HANG_UP;

  explicit StubServer(Answer answer, const TestCertificate& certificate = TestCertificate::shared(),
                      StubConnections connections = StubConnections::OneRequest);
  ~StubServer();
  StubServer(const StubServer&) = delete;
  StubServer& operator=(const StubServer&) = delete;

  std::string url() const { return "https://127.0.0.1:" + std::to_string(port_); }
  int port() const { return port_; }
  std::vector<ReceivedRequest> received() const;
  // Connections whose TLS handshake completed.
  int handshakes() const { return handshakes_; }

  // "HTTP/1.1 <status>" with the body, its length and any extra header lines ("Name: value\r\n"),
  // and "Connection: close" unless the connection is kept.
  static std::string response(int status, const std::string& body, const std::string& extraHeaders = "",
                              StubConnections connections = StubConnections::OneRequest);

 private:
  void acceptLoop();
  void serve(int socket);
  // Reads one request off the connection, `data` keeping what came after it; nothing when the
  // connection ended first.
  std::optional<ReceivedRequest> readRequest(SSL* tls, std::string& data);

  Answer answer_;
  StubConnections kept_;
  SSL_CTX* context_ = nullptr;
  int listener_ = -1;
  int port_ = 0;
  std::atomic<bool> stopping_ = false;
  std::atomic<int> handshakes_ = 0;
  mutable std::mutex mutex_;
  std::vector<ReceivedRequest> received_;
  std::vector<std::thread> connections_;
  std::thread acceptor_;
};

}  // namespace nettest
