#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "server/http/Beast.h"
#include "server/http/ConnectionLimits.h"
#include "server/http/DeadlineSweep.h"
#include "server/http/HttpLimits.h"
#include "server/http/HttpMessage.h"

namespace gloomward::server {

class Router;

// One client connection from its TLS handshake to its close. Every wait is asynchronous, so an
// idle or slow connection holds no thread, and each one has a deadline, kept by its worker's
// sweep: the handshake and a request head within headSeconds (a balancer's PROXY line before
// them included), the next request's first byte within keepAliveSeconds.
class HttpSession : public std::enable_shared_from_this<HttpSession>, public DeadlineSweep::Watched {
 public:
  // `socket` belongs to the worker whose sweep `deadlines` is. With `fromBalancer`, the
  // connection begins with a PROXY line whose client it is from then on, and `slot` is handed to
  // that client; a connection without a valid line is closed with a line in the log.
  HttpSession(WorkerSocket&& socket, asio::ssl::context& tls, const Router& router, const HttpLimits& limits,
              DeadlineSweep& deadlines, ConnectionSlot slot, bool fromBalancer);

  void start();

 private:
  void onDeadline() override;
  void awaitProxyLine();
  void onProxyBytes(const beast::error_code& error, size_t bytes);
  void refuseProxyLine(const std::string& what);
  void handshake();
  void onHandshake(const beast::error_code& error);
  void awaitNextRequest();
  void onFirstBytes(const beast::error_code& error, size_t bytes);
  void readHead();
  void onHead(const beast::error_code& error);
  void onBody(const beast::error_code& error);
  void answer(BeastRequest&& request);
  void send(BeastResponse&& response, bool thenRefuseMore);
  void onSent(const beast::error_code& error, bool keepAlive);
  // Reads and drops what the client still sends for a moment before closing, so that the
  // refusal it was sent is read rather than lost to a reset.
  void drainThenClose();
  void drainMore();
  void refuse(HttpResponse&& refusal);
  // Ends the connection with TLS's close_notify, then closes it.
  void sayGoodbye();
  void close();

  WorkerSocket& socket() { return beast::get_lowest_layer(stream_); }

  beast::ssl_stream<WorkerSocket> stream_;
  DeadlineSweep& deadlines_;
  bool awaitingProxyLine_;
  bool waitingIdle_ = false;
  bool idleTooLong_ = false;
  const Router& router_;
  const HttpLimits& limits_;
  ConnectionSlot slot_;
  std::string remoteAddress_;
  beast::flat_buffer buffer_;
  std::optional<RequestParser> parser_;
  std::optional<BeastResponse> response_;
  std::chrono::steady_clock::time_point headRead_;
  size_t drained_ = 0;
};

}  // namespace gloomward::server
