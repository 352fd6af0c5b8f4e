#include "server/http/HttpServer.h"

#include <boost/asio/ip/v6_only.hpp>
#include <stdexcept>
#include <thread>
#include <vector>

#include "server/http/DeadlineSweep.h"
#include "server/http/HttpSession.h"
#include "server/http/OpenFileLimit.h"
#include "server/http/TlsContext.h"
#include "server/util/Log.h"

namespace gloomward::server {
namespace {

// Out of file descriptors, the listener waits this long before it accepts again.
constexpr auto ACCEPT_PAUSE = std::chrono::milliseconds(100);

HttpLimits withinOpenFileLimit(HttpLimits limits) {
  const size_t allowed = raiseOpenFileLimit(limits.connections);
  if (allowed < limits.connections) {
    logError("The open-file limit allows " + std::to_string(allowed) + " connections at once, not " +
             std::to_string(limits.connections) + " (raise it with ulimit -n)");
    limits.connections = allowed;
  }
  return limits;
}

// A failure thrown out of a completion handler ends only that handler, never a worker.
void serve(asio::io_context& io) {
  for (;;) {
    try {
      io.run();
      return;
    } catch (const std::exception& error) {
      logError(std::string("A connection failed: ") + error.what());
    }
  }
}

}  // namespace

// One thread runs each loop: it needs no locking of its own.
struct HttpServer::Worker {
  asio::io_context io{1};
  DeadlineSweep deadlines{io};
};

std::vector<std::unique_ptr<HttpServer::Worker>> HttpServer::makeWorkers(unsigned count) {
  std::vector<std::unique_ptr<Worker>> workers;
  for (unsigned i = 0; i < std::max(1u, count); ++i) workers.push_back(std::make_unique<Worker>());
  return workers;
}

HttpServer::HttpServer(const TlsIdentity& identity, const Router& router, const HttpLimits& limits, unsigned workers,
                       BalancerAddresses balancers)
    : router_(router),
      limits_(withinOpenFileLimit(limits)),
      balancers_(std::move(balancers)),
      connections_(limits_.connectionsPerAddress, limits_.connections),
      tls_(makeTlsContext(identity)),
      workers_(makeWorkers(workers)),
      acceptor_(workers_.front()->io),
      acceptPause_(acceptor_.get_executor()) {}

HttpServer::~HttpServer() = default;

int HttpServer::bind(const std::string& address, int port) {
  const asio::ip::tcp::endpoint endpoint(asio::ip::make_address(address), static_cast<unsigned short>(port));
  beast::error_code error;
  acceptor_.open(endpoint.protocol(), error);
  // SO_REUSEADDR lets a restart bind at once while the last connections linger in TIME_WAIT,
  // but not while anyone listens; the port is never shared.
  if (!error) acceptor_.set_option(asio::socket_base::reuse_address(true), error);
  // "::" means every address, IPv4 too, whatever the system's default for IPv6 sockets.
  if (!error && endpoint.address().is_v6() && endpoint.address().is_unspecified()) {
    acceptor_.set_option(asio::ip::v6_only(false), error);
  }
  if (!error) acceptor_.bind(endpoint, error);
  // The start-up road opens fifteen connections at once: a short backlog would drop SYNs.
  if (!error) acceptor_.listen(asio::socket_base::max_listen_connections, error);
  if (error == boost::system::errc::address_not_available) {
    throw std::runtime_error("Cannot listen on " + hostAndPort(address, port) +
                             ": the address is not one of this machine's (" + error.message() +
                             "). Choose one of its addresses with --listen ADDRESS, or 0.0.0.0 for all of them.");
  }
  if (error) {
    throw std::runtime_error("Cannot listen on " + hostAndPort(address, port) +
                             ": the port is in use (perhaps by another gloomward-server) or not allowed (" +
                             error.message() +
                             "). Stop what holds it, or choose another port with --port PORT (--port 0 picks a free "
                             "one).");
  }
  return acceptor_.local_endpoint().port();
}

std::string hostAndPort(const std::string& address, int port) {
  const bool ipv6 = address.find(':') != std::string::npos;
  return (ipv6 ? "[" + address + "]" : address) + ":" + std::to_string(port);
}

void HttpServer::run() {
  // Each loop lives until stop(), also while it has no connection.
  std::vector<asio::executor_work_guard<asio::io_context::executor_type>> keepRunning;
  for (auto& worker : workers_) {
    keepRunning.push_back(asio::make_work_guard(worker->io));
    worker->deadlines.start();
  }
  accept();
  std::vector<std::jthread> threads;
  for (size_t i = 1; i < workers_.size(); ++i) threads.emplace_back([this, i] { serve(workers_[i]->io); });
  serve(workers_.front()->io);
}

void HttpServer::stop() {
  for (auto& worker : workers_) worker->io.stop();
}

void HttpServer::accept() {
  Worker& worker = nextWorker();
  acceptor_.async_accept(worker.io.get_executor(),
                         [this, &worker](const beast::error_code& error, WorkerSocket socket) {
                           onAccept(error, std::move(socket), worker);
                         });
}

// Connections go to the workers in turn.
HttpServer::Worker& HttpServer::nextWorker() {
  Worker& worker = *workers_[nextWorker_];
  nextWorker_ = (nextWorker_ + 1) % workers_.size();
  return worker;
}

void HttpServer::onAccept(const beast::error_code& error, WorkerSocket socket, Worker& worker) {
  if (error == asio::error::operation_aborted) return;
  if (error) {
    logError("Accepting a connection failed: " + error.message());
    acceptPause_.expires_after(ACCEPT_PAUSE);
    acceptPause_.async_wait([this](const beast::error_code& waited) {
      if (!waited) accept();
    });
    return;
  }
  beast::error_code peerError;
  const auto peer = socket.remote_endpoint(peerError);
  // Only a listed balancer may name the client: from anyone else a PROXY line would let a
  // client choose its own address past every limit, so there it is just bytes that are not TLS.
  const bool fromBalancer = !peerError && balancers_.includes(peer.address());
  auto slot = peerError      ? std::nullopt
              : fromBalancer ? connections_.admitFromBalancer(peer.address())
                             : connections_.admit(peer.address());
  if (slot) {
    // An answer leaves in two writes (head, body); without this the body would wait for the
    // client's delayed acknowledgement.
    socket.set_option(asio::ip::tcp::no_delay(true), peerError);
    std::make_shared<HttpSession>(std::move(socket), tls_, router_, limits_, worker.deadlines, std::move(*slot),
                                  fromBalancer)
        ->start();
  }
  // A connection past the limits is closed as it goes out of scope.
  accept();
}

}  // namespace gloomward::server
