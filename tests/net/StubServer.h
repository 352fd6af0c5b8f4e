#pragma once

#include <httplib.h>

#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "TestCertificate.h"

namespace nettest {

// What the stub received.
struct ReceivedRequest {
  std::string method;
  std::string target;  // as sent, still encoded
  std::string path;    // decoded
  std::string body;
  std::map<std::string, std::string> headers;  // as sent, without the stub's own entries
  bool hasParams = false;
};

// An HTTPS server in this process for answers the real game server cannot be made to give
// (a malformed body, a 500, a redirect, an oversized body) and to show the bytes a request
// carried. Routes are added on server() before the first request.
class StubServer {
 public:
  explicit StubServer(const TestCertificate& certificate = TestCertificate::shared());
  ~StubServer();
  StubServer(const StubServer&) = delete;
  StubServer& operator=(const StubServer&) = delete;

  httplib::SSLServer& server() { return server_; }
  std::string url() const;  // "https://127.0.0.1:<port>"
  int port() const { return port_; }

  std::vector<ReceivedRequest> received() const;

 private:
  httplib::SSLServer server_;
  int port_ = 0;
  mutable std::mutex mutex_;
  std::vector<ReceivedRequest> received_;
  std::thread thread_;
};

}  // namespace nettest
