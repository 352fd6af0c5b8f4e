/*
 * Compares the public key inside a presented certificate with the pinned one, both as Base64 text.
 * The constructor copies the configured key and strips its line breaks, and ValidateCertificate
 * extracts the presented key through PresentedKey and tests for equality. With no key pinned it
 * refuses before decoding anything, and logs how to set one the first time.
 */
#include "net/CustomCertificateHandler.h"

#include <algorithm>
#include <memory>
#include <openssl/evp.h>
#include <openssl/x509.h>
#include <optional>

#include "engine/core/Log.h"
#include "net/ServerSettings.h"

namespace gloomward {
namespace {

struct X509Deleter {
  void operator()(X509* certificate) const { X509_free(certificate); }
};
struct OpenSslBufferDeleter {
  void operator()(unsigned char* buffer) const { OPENSSL_free(buffer); }
};

void warnNoKeyOnce() {
  static bool warned = false;
  if (warned) return;
  warned = true;
  engine::Log::error(
      "No server key is pinned, so every server certificate is refused. Set GLOOMWARD_PINNED_KEY "
      "in the environment (or \"pinnedKey\" in " +
      ServerSettings::configFile().string() +
      ", or the build setting GLOOMWARD_PINNED_KEY) to the server's public key: the Base64 "
      "SubjectPublicKeyInfo that gloomward-server writes to server-key.pub.b64 in its data folder.");
}

}  // namespace

std::optional<std::string> CustomCertificateHandler::PresentedKey(std::span<const std::uint8_t> certificateData) {
  const unsigned char* cursor = certificateData.data();
  std::unique_ptr<X509, X509Deleter> certificate(d2i_X509(nullptr, &cursor, static_cast<long>(certificateData.size())));
  // d2i_X509 moves the cursor past what it parsed, so bytes left over after the certificate also
  // count as a failure.
  if (!certificate || cursor != certificateData.data() + certificateData.size()) return std::nullopt;
  // Borrowed from the certificate, so it is not freed here.
  EVP_PKEY* key = X509_get0_pubkey(certificate.get());
  if (!key) return std::nullopt;
  // Starting from null makes i2d_PUBKEY allocate the buffer, which the owner below then frees on
  // every return.
  unsigned char* der = nullptr;
  const int length = i2d_PUBKEY(key, &der);
  std::unique_ptr<unsigned char, OpenSslBufferDeleter> owned(der);
  if (length <= 0) return std::nullopt;
  // Four characters for each three bytes begun, plus the NUL that EVP_EncodeBlock writes but does
  // not count: 91 bytes need 124 + 1, and the resize drops the last.
  std::string base64(4 * ((static_cast<std::size_t>(length) + 2) / 3) + 1, '\0');
  const int written = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(base64.data()), der, length);
  base64.resize(static_cast<std::size_t>(written));
  return base64;
}

std::string CustomCertificateHandler::PUB_KEY() { return ServerSettings::effective().pinnedKey; }

CustomCertificateHandler::CustomCertificateHandler() : pinnedKey_(PUB_KEY()) {
  // EVP_EncodeBlock writes no line breaks, so a key pinned in several lines could not match with
  // them left in.
  std::erase_if(pinnedKey_, [](char c) { return c == '\n' || c == '\r'; });
}

bool CustomCertificateHandler::ValidateCertificate(std::span<const std::uint8_t> certificateData) const {
  if (pinnedKey_.empty()) {
    warnNoKeyOnce();
    return false;
  }
  const auto presented = PresentedKey(certificateData);
  return presented && *presented == pinnedKey_;
}

}  // namespace gloomward
