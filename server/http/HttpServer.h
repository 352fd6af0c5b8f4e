#pragma once

#include <memory>
#include <string>
#include <vector>

#include "server/http/BalancerAddresses.h"
#include "server/http/Beast.h"
#include "server/http/ConnectionLimits.h"
#include "server/http/HttpLimits.h"
#include "server/http/TlsIdentity.h"

namespace gloomward::server {

class Router;

// HTTPS at the server's TLS profile, event-driven: `workers` threads (the one that calls run()
// among them), each with its own event loop that serves the connections given to it in turn, so
// workers never wait for each other; idle connections cost no thread, and each client is held to `limits`. One log line
// per request; every request is handed to the router. A connection from one of `balancers`
// names its client with a PROXY line before TLS begins.
class HttpServer {
 public:
  // Throws std::runtime_error when the TLS set-up fails.
  HttpServer(const TlsIdentity& identity, const Router& router, const HttpLimits& limits, unsigned workers,
             BalancerAddresses balancers);
  ~HttpServer();

  // Binds to address:port (an IPv4 or IPv6 literal; port 0 picks a free one) and answers the
  // port bound. Throws std::runtime_error, naming both, when the port is taken (by another
  // server too: the port is never shared) or not allowed, or the address is not the machine's.
  int bind(const std::string& address, int port);

  // Serves until stop() is called from another thread (a stop before the start counts).
  void run();
  void stop();

 private:
  void accept();
  struct Worker;
  static std::vector<std::unique_ptr<Worker>> makeWorkers(unsigned count);

  void onAccept(const beast::error_code& error, WorkerSocket socket, Worker& worker);
  Worker& nextWorker();

  const Router& router_;
  HttpLimits limits_;
  BalancerAddresses balancers_;
  ConnectionLimits connections_;
  asio::ssl::context tls_;
  std::vector<std::unique_ptr<Worker>> workers_;
  size_t nextWorker_ = 0;
  asio::ip::tcp::acceptor acceptor_;
  asio::steady_timer acceptPause_;
};

// "HOST:PORT" as a URL writes it: an IPv6 address in brackets.
std::string hostAndPort(const std::string& address, int port);

}  // namespace gloomward::server
