#pragma once

#include <openssl/ssl.h>

namespace gloomward {

class CustomCertificateHandler;

// Makes a TLS context accept a server only when `handler` accepts the certificate the server
// presents; otherwise the handshake is aborted before any request byte is sent. The context
// keeps its own copy of the handler. False when the context could not be set up.
bool installPinnedKeyCheck(SSL_CTX* context, const CustomCertificateHandler& handler);

}  // namespace gloomward
