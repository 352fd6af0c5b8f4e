#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace gloomward {

// Decides whether the server's certificate is accepted: only when its public key is the
// pinned one. Chain and host name are not looked at; the pinned key alone decides.
class CustomCertificateHandler {
 public:
  // The pinned key in force: Base64 of the server's DER SubjectPublicKeyInfo, possibly in
  // lines of 64 characters (ServerSettings: build, config file, GLOOMWARD_PINNED_KEY).
  static std::string PUB_KEY();

  // Takes PUB_KEY as it is now, for one request.
  CustomCertificateHandler();

  // `certificateData` is the DER X.509 certificate the server presents. True when its
  // SubjectPublicKeyInfo, Base64-encoded, equals PUB_KEY without line breaks; false when it
  // differs, when the certificate cannot be decoded, and always when no key is pinned.
  bool ValidateCertificate(std::span<const std::uint8_t> certificateData) const;

  // The key this handler expects, without line breaks; empty when none is pinned.
  const std::string& pinnedKey() const { return pinnedKey_; }
  // The public key of a DER certificate as it would be pinned (Base64 of its DER
  // SubjectPublicKeyInfo); nothing when the bytes are not exactly one certificate.
  static std::optional<std::string> PresentedKey(std::span<const std::uint8_t> certificateData);

 private:
  std::string pinnedKey_;  // PUB_KEY without line breaks
};

}  // namespace gloomward
