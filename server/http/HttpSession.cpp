#include "server/http/HttpSession.h"

#include "server/http/ProxyLine.h"
#include "server/http/RequestLog.h"
#include "server/http/RequestReading.h"
#include "server/http/Responses.h"
#include "server/http/Router.h"
#include "server/util/Log.h"

namespace gloomward::server {
namespace {

constexpr size_t FIRST_READ_BYTES = 4096;
// How long and how much a refused client may still send before its connection is cut. A close
// with unread bytes resets the connection, and a reset can take the refusal with it before the
// client has read it: the budget gives a client that reads its answer as it sends time to.
constexpr auto DRAIN_TIME = std::chrono::seconds(2);
constexpr size_t DRAIN_BYTES = 64 * 1024 * 1024;
constexpr size_t DRAIN_READ_BYTES = 16 * 1024;
constexpr auto SHUTDOWN_TIME = std::chrono::seconds(1);
// How much of a refused PROXY line the log shows.
constexpr size_t PROXY_LINE_SHOWN_BYTES = 48;

std::chrono::seconds seconds(int64_t count) { return std::chrono::seconds(count); }

std::string pathOf(std::string_view target) { return std::string(target.substr(0, target.find('?'))); }

}  // namespace

HttpSession::HttpSession(WorkerSocket&& socket, asio::ssl::context& tls, const Router& router, const HttpLimits& limits,
                         DeadlineSweep& deadlines, ConnectionSlot slot, bool fromBalancer)
    : stream_(std::move(socket), tls),
      deadlines_(deadlines),
      awaitingProxyLine_(fromBalancer),
      router_(router),
      limits_(limits),
      slot_(std::move(slot)) {
  beast::error_code error;
  const auto peer = this->socket().remote_endpoint(error);
  if (!error) remoteAddress_ = peer.address().to_string();
}

void HttpSession::start() {
  asio::dispatch(stream_.get_executor(), [self = shared_from_this()] {
    self->deadlines_.watch(self);
    // A balancer's PROXY line, the handshake and the first request's head share one deadline.
    self->expiresAfter(seconds(self->limits_.headSeconds));
    if (self->awaitingProxyLine_) return self->awaitProxyLine();
    self->handshake();
  });
}

// The line is read in pieces of up to its longest length, not byte by byte: a read per byte would
// cost a system call each. The balancer may send the start of the ClientHello in the same segment;
// what was read past the line stays in the buffer, and the handshake takes it first.
void HttpSession::awaitProxyLine() {
  socket().async_read_some(buffer_.prepare(PROXY_LINE_MAX_BYTES - buffer_.size()),
                           beast::bind_front_handler(&HttpSession::onProxyBytes, shared_from_this()));
}

void HttpSession::onProxyBytes(const beast::error_code& error, size_t bytes) {
  if (!awaitingProxyLine_) return;  // closed at its deadline, which said so
  if (error) return refuseProxyLine("it ended before its PROXY line was whole");
  buffer_.commit(bytes);
  const std::string_view received(static_cast<const char*>(buffer_.data().data()), buffer_.size());
  const ProxyLineReading reading = readProxyLine(received);
  if (reading.outcome == ProxyLineReading::Outcome::incomplete) return awaitProxyLine();
  if (reading.outcome == ProxyLineReading::Outcome::refused) {
    return refuseProxyLine("its PROXY line " + reading.fault + " (it began \"" +
                           escapedForLog(received.substr(0, PROXY_LINE_SHOWN_BYTES)) + "\")");
  }
  awaitingProxyLine_ = false;
  beast::error_code peerError;
  const auto balancer = socket().remote_endpoint(peerError);
  if (peerError) return close();
  // UNKNOWN, the balancer's own connection, keeps the balancer's address.
  const asio::ip::address client = reading.client.value_or(balancer.address());
  // Past the client's share of connections: closed without an answer, as at the accept.
  if (!slot_.handTo(client)) return close();
  remoteAddress_ = client.to_string();
  buffer_.consume(reading.length);
  handshake();
}

void HttpSession::refuseProxyLine(const std::string& what) {
  awaitingProxyLine_ = false;
  logError("Closed a connection from the balancer " + remoteAddress_ + " without an answer: " + what +
           ". A connection from an address of proxyProtocolFrom must begin with \"PROXY TCP4 CLIENT SERVER "
           "CLIENTPORT SERVERPORT\\r\\n\" (or TCP6, or UNKNOWN), at most " +
           std::to_string(PROXY_LINE_MAX_BYTES) + " bytes: is proxy_protocol on in the balancer's server block?");
  close();
}

// Bytes read past a PROXY line are the TLS stream's first. (Beast checks this overload's handler
// against the other one's signature, without the byte count: the handler takes either.)
void HttpSession::handshake() {
  stream_.async_handshake(asio::ssl::stream_base::server, buffer_.data(),
                          [self = shared_from_this()](const beast::error_code& error, auto&&...) {
                            self->buffer_.clear();
                            self->onHandshake(error);
                          });
}

// Whatever waits on the connection ends with an error; a connection idle too long says goodbye.
void HttpSession::onDeadline() {
  if (awaitingProxyLine_) {
    return refuseProxyLine("its PROXY line did not come within " + std::to_string(limits_.headSeconds) + " s");
  }
  if (waitingIdle_) {
    idleTooLong_ = true;
    beast::error_code ignored;
    socket().cancel(ignored);
    return;
  }
  close();
}

void HttpSession::onHandshake(const beast::error_code& error) {
  if (error) return close();
  parser_.emplace();
  applyLimits(*parser_, limits_);
  readHead();
}

void HttpSession::awaitNextRequest() {
  parser_.emplace();
  applyLimits(*parser_, limits_);
  if (buffer_.size() > 0) {
    expiresAfter(seconds(limits_.headSeconds));
    return readHead();
  }
  // Waiting for a first byte costs the connection a small buffer and no thread. The wait ends
  // with a TLS goodbye rather than a bare close, so that a client about to reuse the connection
  // sees it is gone.
  waitingIdle_ = true;
  expiresAfter(seconds(limits_.keepAliveSeconds));
  stream_.async_read_some(buffer_.prepare(FIRST_READ_BYTES),
                          beast::bind_front_handler(&HttpSession::onFirstBytes, shared_from_this()));
}

void HttpSession::onFirstBytes(const beast::error_code& error, size_t bytes) {
  waitingIdle_ = false;
  if (idleTooLong_) return sayGoodbye();
  if (error) return close();
  buffer_.commit(bytes);
  expiresAfter(seconds(limits_.headSeconds));
  readHead();
}

void HttpSession::readHead() {
  http::async_read_header(stream_, buffer_, *parser_,
                          [self = shared_from_this()](const beast::error_code& error, size_t) { self->onHead(error); });
}

void HttpSession::onHead(const beast::error_code& error) {
  if (error) {
    if (auto refusal = readFailureAnswer(error, limits_)) return refuse(std::move(*refusal));
    return close();
  }
  if (auto refusal = headRefusal(parser_->get(), limits_)) return refuse(std::move(*refusal));
  headRead_ = std::chrono::steady_clock::now();
  if (parser_->is_done()) return answer(parser_->release());

  // The body gets its own deadline, as long as the head's.
  expiresAfter(seconds(limits_.headSeconds));
  const auto readBody = [self = shared_from_this()] {
    http::async_read(self->stream_, self->buffer_, *self->parser_,
                     [self](const beast::error_code& error, size_t) { self->onBody(error); });
  };
  if (beast::iequals(parser_->get()[http::field::expect], "100-continue")) {
    auto goOn = std::make_shared<http::response<http::empty_body>>(http::status::continue_, parser_->get().version());
    http::async_write(stream_, *goOn,
                      [self = shared_from_this(), goOn, readBody](const beast::error_code& error, size_t) {
                        if (error) return self->close();
                        readBody();
                      });
    return;
  }
  readBody();
}

void HttpSession::onBody(const beast::error_code& error) {
  if (error) {
    if (auto refusal = readFailureAnswer(error, limits_)) return refuse(std::move(*refusal));
    return close();
  }
  answer(parser_->release());
}

void HttpSession::answer(BeastRequest&& message) {
  const bool keepAlive = message.keep_alive();
  const unsigned version = message.version();
  const HttpRequest request = toHttpRequest(std::move(message), remoteAddress_);
  HttpResponse response;
  try {
    router_.dispatch(request, response);
  } catch (const std::exception& failure) {
    logError(std::string("Request failed outside the router: ") + failure.what());
    response = {};
    sendText(response, 500, "Internal server error.");
  }
  const auto milliseconds =
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - headRead_).count();
  // Into the log's buffer, which goes out within 50 ms: a write per request would cost more
  // than the answer.
  logInfo(requestLogLine(request.method, pathOf(request.target), response.status, milliseconds));
  send(toBeastResponse(std::move(response), version, keepAlive), false);
}

void HttpSession::refuse(HttpResponse&& refusal) {
  // What of the head was read before the refusal: the request line, when it was whole.
  const BeastRequest& head = parser_->get();
  const std::string method = head.method_string().empty() ? "-" : std::string(head.method_string());
  const std::string path = head.target().empty() ? "-" : pathOf(head.target());
  logInfo(requestLogLine(method, path, refusal.status, -1));
  send(toBeastResponse(std::move(refusal), 11, false), true);
}

void HttpSession::send(BeastResponse&& response, bool refused) {
  response_.emplace(std::move(response));
  const bool keepAlive = response_->keep_alive();
  // A client that does not read its answer loses the connection like one that does not send.
  expiresAfter(seconds(limits_.headSeconds));
  http::async_write(stream_, *response_,
                    [self = shared_from_this(), keepAlive, refused](const beast::error_code& error, size_t) {
                      self->response_.reset();
                      if (error) return self->close();
                      if (refused) return self->drainThenClose();
                      if (keepAlive) return self->awaitNextRequest();
                      self->sayGoodbye();
                    });
}

void HttpSession::sayGoodbye() {
  expiresAfter(SHUTDOWN_TIME);
  stream_.async_shutdown([self = shared_from_this()](const beast::error_code&) { self->close(); });
}

void HttpSession::drainThenClose() {
  expiresAfter(DRAIN_TIME);
  drainMore();
}

void HttpSession::drainMore() {
  buffer_.clear();
  stream_.async_read_some(buffer_.prepare(DRAIN_READ_BYTES),
                          [self = shared_from_this()](const beast::error_code& error, size_t bytes) {
                            self->drained_ += bytes;
                            if (error || self->drained_ >= DRAIN_BYTES) return self->close();
                            self->drainMore();
                          });
}

void HttpSession::close() {
  expiresNever();
  beast::error_code ignored;
  socket().shutdown(WorkerSocket::shutdown_both, ignored);
  socket().close(ignored);
}

}  // namespace gloomward::server
