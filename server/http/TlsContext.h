#pragma once

#include "server/http/Beast.h"
#include "server/http/TlsIdentity.h"

namespace gloomward::server {

// The server side of TLS with the server's identity: TLS 1.3, and TLS 1.2 only with ECDHE key
// exchange and AEAD suites (forward secrecy, no CBC), no compression, no renegotiation.
// Throws std::runtime_error when OpenSSL refuses the identity or the profile.
asio::ssl::context makeTlsContext(const TlsIdentity& identity);

}  // namespace gloomward::server
