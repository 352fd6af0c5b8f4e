#include "net/TlsPinning.h"

#include <memory>
#include <openssl/x509.h>
#include <vector>

#include "engine/core/Log.h"
#include "net/CustomCertificateHandler.h"
#include "net/ServerSettings.h"

namespace gloomward {
namespace {

void freeHandler(void*, void* handler, CRYPTO_EX_DATA*, int, long, void*) {
  delete static_cast<CustomCertificateHandler*>(handler);
}

// Where a context keeps its handler, so the handler lives exactly as long as the context
// (a connection can outlast the request that opened it).
int handlerSlot() {
  static const int slot = SSL_CTX_get_ex_new_index(0, nullptr, nullptr, nullptr, freeHandler);
  return slot;
}

// Replaces OpenSSL's chain verification: called once per handshake with the chain the server
// sent, whose first certificate is the server's own.
int checkPresentedCertificate(X509_STORE_CTX* store, void* handler) {
  X509* presented = X509_STORE_CTX_get0_cert(store);
  std::vector<std::uint8_t> der;
  if (presented) {
    const int length = i2d_X509(presented, nullptr);
    if (length > 0) {
      der.resize(static_cast<std::size_t>(length));
      unsigned char* out = der.data();
      i2d_X509(presented, &out);
    }
  }
  const auto& pinning = *static_cast<const CustomCertificateHandler*>(handler);
  if (pinning.ValidateCertificate(der)) return 1;
  // Both keys are public: they say which server was expected and which one answered.
  engine::Log::warning(
      "Refused the game server's certificate: the pinned key is " +
      (pinning.pinnedKey().empty() ? std::string("empty") : pinning.pinnedKey()) + ", the server presented " +
      CustomCertificateHandler::PresentedKey(der).value_or("a certificate that cannot be read") +
      ". Pin the server's key (server-key.pub.b64 in its data folder) with GLOOMWARD_PINNED_KEY, \"pinnedKey\" in " +
      ServerSettings::configFile().string() + " or the build setting GLOOMWARD_PINNED_KEY.");
  X509_STORE_CTX_set_error(store, X509_V_ERR_CERT_REJECTED);
  return 0;
}

}  // namespace

bool installPinnedKeyCheck(SSL_CTX* context, const CustomCertificateHandler& handler) {
  const int slot = handlerSlot();
  if (slot < 0) return false;
  auto kept = std::make_unique<CustomCertificateHandler>(handler);
  if (SSL_CTX_set_ex_data(context, slot, kept.get()) != 1) return false;
  auto* keptHandler = kept.release();
  SSL_CTX_set_verify(context, SSL_VERIFY_PEER, nullptr);
  SSL_CTX_set_cert_verify_callback(context, checkPresentedCertificate, keptHandler);
  return true;
}

}  // namespace gloomward
