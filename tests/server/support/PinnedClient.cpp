#include "tests/server/support/PinnedClient.h"

#include <csignal>
#include <openssl/evp.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>
#include <vector>

namespace gloomward::test {
namespace {

int checkPinnedKey(X509_STORE_CTX* context, void* pinnedKey) {
  X509* presented = X509_STORE_CTX_get0_cert(context);
  return presented != nullptr && publicKeyBase64(presented) == *static_cast<std::string*>(pinnedKey) ? 1 : 0;
}

}  // namespace

std::string publicKeyBase64(X509* certificate) {
  unsigned char* der = nullptr;
  const int length = i2d_PUBKEY(X509_get0_pubkey(certificate), &der);
  if (length <= 0) return {};
  std::vector<unsigned char> text(4 * ((static_cast<size_t>(length) + 2) / 3) + 1);
  const int written = EVP_EncodeBlock(text.data(), der, length);
  OPENSSL_free(der);
  return std::string(reinterpret_cast<const char*>(text.data()), static_cast<size_t>(written));
}

PinnedClient::PinnedClient(int port, std::string pinnedKey)
    : pinnedKey_(std::move(pinnedKey)), client_(std::make_unique<httplib::SSLClient>("127.0.0.1", port)) {
  // A server that closes while a request is still being written fails that request, as it does
  // for the game's own client, instead of killing the test.
  std::signal(SIGPIPE, SIG_IGN);
  // The library's own checks (chain, host name) are off; the pinned key alone decides, during
  // the handshake, before any request byte is sent.
  client_->enable_server_certificate_verification(false);
  SSL_CTX* context = client_->ssl_context();
  SSL_CTX_set_verify(context, SSL_VERIFY_PEER, nullptr);
  SSL_CTX_set_cert_verify_callback(context, checkPinnedKey, &pinnedKey_);
  client_->set_connection_timeout(10);
  client_->set_read_timeout(30);
}

void PinnedClient::keepConnection() {
  client_->set_keep_alive(true);
  // A request leaves in two writes (head, body): on a kept connection the body would wait for
  // the server's delayed acknowledgement, some 40 ms.
  client_->set_tcp_nodelay(true);
}

httplib::Headers PinnedClient::headers(const std::string& token) const {
  httplib::Headers headers;
  if (!token.empty()) headers.emplace("jwt", token);
  return headers;
}

httplib::Result PinnedClient::get(const std::string& path, const std::string& token) {
  return client_->Get(path, headers(token));
}

httplib::Result PinnedClient::post(const std::string& path, const std::string& body, const std::string& token) {
  return client_->Post(path, headers(token), body, "application/json");
}

}  // namespace gloomward::test
