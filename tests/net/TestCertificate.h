#pragma once

#include <cstdint>
#include <memory>
#include <openssl/evp.h>
#include <openssl/x509.h>
#include <string>
#include <vector>

namespace nettest {

struct KeyDeleter {
  void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
struct CertificateDeleter {
  void operator()(X509* certificate) const { X509_free(certificate); }
};

// A fresh 2048-bit RSA key with a self-signed certificate for 127.0.0.1, as a test server
// presents it, and the key in the pinned form.
struct TestCertificate {
  std::unique_ptr<EVP_PKEY, KeyDeleter> key;
  std::unique_ptr<X509, CertificateDeleter> certificate;
  std::vector<std::uint8_t> der;  // the certificate, DER
  std::string pinnedKey;          // Base64 of the DER SubjectPublicKeyInfo, one line

  // Made once per test program: key generation is slow.
  static const TestCertificate& shared();
  static TestCertificate make();
};

// The Base64 key with one byte of its DER changed (inside the modulus), in one line.
std::string withOneByteChanged(const std::string& base64Key);
// The Base64 text in lines of 64 characters joined by line feeds.
std::string inLinesOf64(const std::string& base64);

}  // namespace nettest
