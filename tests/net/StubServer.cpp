#include "StubServer.h"

#include <chrono>
#include <stdexcept>

namespace nettest {

StubServer::StubServer(const TestCertificate& certificate)
    : server_(certificate.certificate.get(), certificate.key.get()) {
  if (!server_.is_valid()) throw std::runtime_error("the stub server could not load its certificate");
  server_.set_pre_routing_handler([this](const httplib::Request& request, httplib::Response&) {
    ReceivedRequest seen{request.method, request.target, request.path, request.body, {}, !request.params.empty()};
    for (const auto& [name, value] : request.headers)
      if (name != "REMOTE_ADDR" && name != "REMOTE_PORT" && name != "LOCAL_ADDR" && name != "LOCAL_PORT")
        seen.headers[name] = value;
    std::lock_guard lock(mutex_);
    received_.push_back(std::move(seen));
    return httplib::Server::HandlerResponse::Unhandled;
  });
  port_ = server_.bind_to_any_port("127.0.0.1");
  if (port_ <= 0) throw std::runtime_error("the stub server could not bind to 127.0.0.1");
  thread_ = std::thread([this] { server_.listen_after_bind(); });
  // stop() does nothing to a server that is not running yet.
  while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

StubServer::~StubServer() {
  server_.stop();
  thread_.join();
}

std::string StubServer::url() const { return "https://127.0.0.1:" + std::to_string(port_); }

std::vector<ReceivedRequest> StubServer::received() const {
  std::lock_guard lock(mutex_);
  return received_;
}

}  // namespace nettest
