#pragma once

#include <atomic>
#include <memory>

#include "server/http/Httplib.h"
#include "server/http/TlsIdentity.h"

namespace gloomward::server {

class Router;

// HTTPS on 127.0.0.1: TLS 1.2 or newer with the server's own certificate, request bodies
// capped at MAX_BODY_BYTES, one log line per request, every request handed to the router.
class HttpServer {
 public:
  // A connection idle for `keepAliveSeconds` is closed. Throws std::runtime_error when the TLS
  // set-up fails.
  HttpServer(const TlsIdentity& identity, const Router& router, long keepAliveSeconds);
  ~HttpServer();

  // Binds to 127.0.0.1:port (0 picks a free port) and answers the port bound. Throws
  // std::runtime_error, naming the port, when it is taken (by another server too: the port is
  // never shared) or not allowed.
  int bind(int port);

  // Serves until stop() is called from another thread.
  void run();
  // Ends run(); called before run() has started listening, it waits for that first.
  void stop();

 private:
  std::unique_ptr<httplib::SSLServer> server_;
  std::atomic<bool> finished_ = false;
};

}  // namespace gloomward::server
