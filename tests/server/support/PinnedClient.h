#pragma once

#include <memory>
#include <string>

#include "tests/server/support/Httplib.h"

namespace gloomward::test {

// Base64 of the DER SubjectPublicKeyInfo of a certificate's key.
std::string publicKeyBase64(X509* certificate);

// An HTTPS client of 127.0.0.1 that accepts only a server whose certificate carries the pinned
// public key (Base64 SPKI), the way the game client does; chain and host name are not used.
class PinnedClient {
 public:
  PinnedClient(int port, std::string pinnedKey);
  // The TLS context keeps the address of the pinned key: the client stays where it was made.
  PinnedClient(const PinnedClient&) = delete;
  PinnedClient& operator=(const PinnedClient&) = delete;

  // Keeps the connection open for the requests that follow, as the game client does; by
  // default each request has a connection of its own.
  void keepConnection();

  // The header "jwt" is sent only when a token is given.
  httplib::Result get(const std::string& path, const std::string& token = "");
  httplib::Result post(const std::string& path, const std::string& body, const std::string& token = "");

 private:
  httplib::Headers headers(const std::string& token) const;

  std::string pinnedKey_;
  std::unique_ptr<httplib::SSLClient> client_;
};

}  // namespace gloomward::test
