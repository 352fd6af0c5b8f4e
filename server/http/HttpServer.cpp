#include "server/http/HttpServer.h"

#include <chrono>
#include <openssl/ssl.h>
#include <optional>
#include <stdexcept>
#include <sys/socket.h>
#include <thread>

#include "server/http/JsonBody.h"
#include "server/http/ListenBacklog.h"
#include "server/http/RequestLog.h"
#include "server/http/Responses.h"
#include "server/http/Router.h"
#include "server/util/Log.h"

namespace gloomward::server {
namespace {

constexpr const char* HOST = "127.0.0.1";
constexpr size_t WORKER_THREADS = 32;
// Any path, newlines included: the router does the matching.
constexpr const char* EVERY_PATH = R"([\s\S]*)";

// A request runs start to end on one worker thread; this is when the current one arrived.
thread_local std::optional<std::chrono::steady_clock::time_point> requestStart;

std::string defaultRefusal(int status) {
  switch (status) {
    case 400:
      return "Bad request.";
    case 404:
      return "No endpoint at this path.";
    case 413:
      return "The request body is larger than " + std::to_string(MAX_BODY_BYTES / (1024 * 1024)) + " MiB.";
    default:
      return "Request refused.";
  }
}

// The library's own options add SO_REUSEPORT, which lets a second server bind the port this one
// listens on and take a share of its connections. SO_REUSEADDR alone still lets a restart bind
// at once while the last connections linger in TIME_WAIT, but not while anyone listens.
void listenerOptions(int socket) {
  int yes = 1;
  setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
}

}  // namespace

HttpServer::HttpServer(const TlsIdentity& identity, const Router& router, long keepAliveSeconds)
    : server_(std::make_unique<httplib::SSLServer>(identity.certificate.get(), identity.key.get())) {
  if (!server_->is_valid()) throw std::runtime_error("The TLS server could not be set up with the key and certificate");
  SSL_CTX_set_min_proto_version(server_->ssl_context(), TLS1_2_VERSION);
  // A worker keeps its connection while the client may reuse it; the start-up road opens
  // fifteen at once, and they must not wait for each other's idle connections.
  server_->new_task_queue = [] { return new httplib::ThreadPool(WORKER_THREADS); };
  server_->set_payload_max_length(MAX_BODY_BYTES);
  // An answer leaves in two writes (head, body); without this the body waits for the client's
  // delayed acknowledgement, some 40 ms a request.
  server_->set_tcp_nodelay(true);
  // A client keeps its connections for the whole session; closing one every few requests
  // (the library's default of 5) costs a new TLS handshake each time.
  server_->set_keep_alive_max_count(1000);
  server_->set_keep_alive_timeout(keepAliveSeconds);
  server_->set_socket_options(listenerOptions);

  server_->set_pre_routing_handler([](const httplib::Request&, httplib::Response&) {
    requestStart = std::chrono::steady_clock::now();
    return httplib::Server::HandlerResponse::Unhandled;
  });
  server_->Get(EVERY_PATH, [&router](const httplib::Request& request, httplib::Response& response) {
    router.dispatch(Method::Get, request, response);
  });
  server_->Post(EVERY_PATH, [&router](const httplib::Request& request, httplib::Response& response) {
    router.dispatch(Method::Post, request, response);
  });
  // Answers the library makes itself (unknown methods, bodies over the cap) get a plain text too.
  server_->set_error_handler(
      httplib::Server::HandlerWithResponse([](const httplib::Request&, httplib::Response& response) {
        if (!response.body.empty()) return httplib::Server::HandlerResponse::Unhandled;
        sendText(response, response.status, defaultRefusal(response.status));
        return httplib::Server::HandlerResponse::Handled;
      }));
  server_->set_exception_handler([](const httplib::Request&, httplib::Response& response, std::exception_ptr) {
    logError("Request failed outside the router");
    sendText(response, 500, "Internal server error.");
  });
  server_->set_logger([](const httplib::Request& request, const httplib::Response& response) {
    long long milliseconds = -1;
    if (requestStart) {
      milliseconds =
          std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - *requestStart)
              .count();
      requestStart.reset();
    }
    // The path as it arrived, still encoded and without its query.
    const std::string path = request.target.substr(0, request.target.find('?'));
    logInfo(requestLogLine(request.method, path, response.status, milliseconds));
  });
}

HttpServer::~HttpServer() = default;

int HttpServer::bind(int port) {
  const int bound = port == 0 ? server_->bind_to_any_port(HOST) : (server_->bind_to_port(HOST, port) ? port : -1);
  if (bound <= 0) {
    throw std::runtime_error("Cannot listen on " + std::string(HOST) + ":" + std::to_string(port) +
                             ": the port is in use (perhaps by another gloomward-server) or not allowed. Stop "
                             "what holds it, or choose another port with --port PORT (--port 0 picks a free one).");
  }
  widenListenBacklog(bound);
  return bound;
}

void HttpServer::run() {
  server_->listen_after_bind();
  finished_ = true;
}

void HttpServer::stop() {
  // A stop that came before the server started listening would be lost: wait for the start.
  while (!server_->is_running() && !finished_) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  server_->stop();
}

}  // namespace gloomward::server
