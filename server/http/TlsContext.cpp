#include "server/http/TlsContext.h"

#include <openssl/err.h>
#include <openssl/ssl.h>
#include <stdexcept>
#include <string>

namespace gloomward::server {
namespace {

// The TLS 1.2 suites allowed: ECDHE key exchange with an AEAD cipher each. TLS 1.3 keeps
// OpenSSL's own suites, which are all of that kind.
constexpr const char* TLS12_CIPHERS =
    "ECDHE-ECDSA-AES128-GCM-SHA256:ECDHE-RSA-AES128-GCM-SHA256:"
    "ECDHE-ECDSA-AES256-GCM-SHA384:ECDHE-RSA-AES256-GCM-SHA384:"
    "ECDHE-ECDSA-CHACHA20-POLY1305:ECDHE-RSA-CHACHA20-POLY1305";
constexpr const char* KEY_EXCHANGE_GROUPS = "X25519:prime256v1:secp384r1";

void check(int result, const char* what) {
  if (result == 1) return;
  std::string message = std::string("The TLS set-up failed: ") + what;
  if (const unsigned long error = ERR_get_error()) {
    char text[256];
    ERR_error_string_n(error, text, sizeof text);
    message += std::string(" (") + text + ")";
  }
  throw std::runtime_error(message);
}

}  // namespace

asio::ssl::context makeTlsContext(const TlsIdentity& identity) {
  asio::ssl::context context(asio::ssl::context::tls_server);
  SSL_CTX* native = context.native_handle();
  check(SSL_CTX_use_certificate(native, identity.certificate.get()), "the certificate");
  check(SSL_CTX_use_PrivateKey(native, identity.key.get()), "the private key");
  check(SSL_CTX_check_private_key(native), "the key does not match the certificate");
  check(SSL_CTX_set_min_proto_version(native, TLS1_2_VERSION), "the lowest TLS version");
  check(SSL_CTX_set_cipher_list(native, TLS12_CIPHERS), "the TLS 1.2 suites");
  check(SSL_CTX_set1_groups_list(native, KEY_EXCHANGE_GROUPS), "the key exchange groups");
  SSL_CTX_set_options(native, SSL_OP_NO_COMPRESSION | SSL_OP_NO_RENEGOTIATION);
  // An idle connection gives back its read and write buffers: thousands may wait at once.
  SSL_CTX_set_mode(native, SSL_MODE_RELEASE_BUFFERS);
  return context;
}

}  // namespace gloomward::server
