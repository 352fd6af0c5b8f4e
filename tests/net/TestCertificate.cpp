/*
 * Makes the key and self-signed certificate the stub server presents, along with the two forms the
 * pinning tests compare: the certificate's DER and the public key in Base64. The remaining
 * functions turn that Base64 key into variants, one that must no longer match and one that differs
 * in layout alone.
 */
#include "TestCertificate.h"

#include <algorithm>
#include <openssl/rsa.h>
#include <stdexcept>

namespace nettest {
namespace {

std::string base64(const std::vector<unsigned char>& bytes) {
  // One character more than the text, for the NUL that EVP_EncodeBlock appends; the returned
  // length leaves it out. 294 bytes need 393 characters and end as 392.
  std::string text(4 * ((bytes.size() + 2) / 3) + 1, '\0');
  const int written =
      EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()), bytes.data(), static_cast<int>(bytes.size()));
  text.resize(static_cast<std::size_t>(written));
  return text;
}

std::vector<unsigned char> unbase64(std::string text) {
  std::erase(text, '\n');
  std::vector<unsigned char> bytes(text.size() / 4 * 3);
  const int written =
      EVP_DecodeBlock(bytes.data(), reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
  if (written < 0) throw std::runtime_error("not Base64: " + text);
  // EVP_DecodeBlock counts padding as zero bytes: "TQ==" reports 3, and taking off its two '='
  // leaves the 1 real byte.
  bytes.resize(static_cast<std::size_t>(written) - std::count(text.end() - 2, text.end(), '='));
  return bytes;
}

void check(bool ok, const char* what) {
  if (!ok) throw std::runtime_error(std::string("OpenSSL failed to ") + what);
}

}  // namespace

const TestCertificate& TestCertificate::shared() {
  static const TestCertificate certificate = make();
  return certificate;
}

TestCertificate TestCertificate::make() {
  TestCertificate made;
  made.key.reset(EVP_RSA_gen(2048));
  check(made.key != nullptr, "make an RSA key");
  made.certificate.reset(X509_new());
  X509* cert = made.certificate.get();
  X509_set_version(cert, 2);
  ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
  X509_gmtime_adj(X509_getm_notBefore(cert), -3600);
  X509_gmtime_adj(X509_getm_notAfter(cert), 24 * 3600);
  X509_NAME* name = X509_get_subject_name(cert);
  X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
  // Issuer and subject are the same name, as a self-signed certificate needs. The signature covers
  // every field, so it comes after all of them are set.
  X509_set_issuer_name(cert, name);
  check(X509_set_pubkey(cert, made.key.get()) == 1, "set the certificate's key");
  check(X509_sign(cert, made.key.get(), EVP_sha256()) > 0, "sign the certificate");

  // The first call, without a buffer, just measures. The second moves the pointer it is given past
  // what it wrote, hence the separate variable.
  made.der.resize(static_cast<std::size_t>(i2d_X509(cert, nullptr)));
  unsigned char* out = made.der.data();
  i2d_X509(cert, &out);

  std::vector<unsigned char> spki(static_cast<std::size_t>(i2d_PUBKEY(made.key.get(), nullptr)));
  out = spki.data();
  i2d_PUBKEY(made.key.get(), &out);
  made.pinnedKey = base64(spki);
  return made;
}

std::string withOneByteChanged(const std::string& base64Key) {
  auto bytes = unbase64(base64Key);
  // Flipping a bit keeps the length, so the result still decodes to a key of the same size. at()
  // throws for a key of 100 bytes or fewer.
  bytes.at(100) ^= 0x01;
  return base64(bytes);
}

std::string inLinesOf64(const std::string& base64) {
  std::string lines;
  for (std::size_t at = 0; at < base64.size(); at += 64) {
    if (at > 0) lines += '\n';
    lines += base64.substr(at, 64);
  }
  return lines;
}

}  // namespace nettest
