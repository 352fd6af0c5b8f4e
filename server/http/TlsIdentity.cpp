/*
 * Keeps the server's TLS key and self-signed certificate on disk and hands them out as OpenSSL
 * objects. Under a file lock, the pair is either loaded and checked or generated and written as
 * PEM; one file without the other is an error, never a reason to generate. In both cases the
 * public-key file is then written from the certificate in hand. OpenSSL failures become exceptions
 * that carry the library's own reason.
 */
#include "server/http/TlsIdentity.h"

#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/rsa.h>
#include <openssl/x509v3.h>
#include <stdexcept>

#include "server/auth/Base64.h"
#include "server/util/FileLock.h"
#include "server/util/Files.h"
#include "server/util/Log.h"

namespace gloomward::server {
namespace {

constexpr long CERTIFICATE_DAYS = 3650;

// Takes the oldest entry off this thread's OpenSSL error queue; the default text stands when the
// queue is empty.
std::runtime_error openSslError(const std::string& what) {
  char reason[256] = "no OpenSSL detail";
  if (const unsigned long code = ERR_get_error()) ERR_error_string_n(code, reason, sizeof reason);
  return std::runtime_error(what + ": " + reason);
}

std::string bioText(BIO* bio) {
  char* data = nullptr;
  // The pointer is to memory the BIO owns, so the text is copied out before the BIO goes.
  const long length = BIO_get_mem_data(bio, &data);
  return std::string(data, static_cast<size_t>(length));
}

BioPtr memoryBio() { return BioPtr(BIO_new(BIO_s_mem())); }

// The BIO reads straight from the string without copying it, so `text` must outlive the BIO.
BioPtr readOnlyBio(const std::string& text) {
  return BioPtr(BIO_new_mem_buf(text.data(), static_cast<int>(text.size())));
}

void addExtension(X509* certificate, int nid, const char* value) {
  X509V3_CTX context;
  X509V3_set_ctx_nodb(&context);
  // Issuer and subject are the same certificate, since it signs itself.
  X509V3_set_ctx(&context, certificate, certificate, nullptr, nullptr, 0);
  X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value);
  if (extension == nullptr || X509_add_ext(certificate, extension, -1) != 1) {
    // X509_add_ext stores a copy, so the extension is freed here on failure and below on success.
    // Freeing null does nothing.
    X509_EXTENSION_free(extension);
    throw openSslError(std::string("Cannot add the certificate extension ") + value);
  }
  X509_EXTENSION_free(extension);
}

// Builds the certificate in memory around `key`, which stays the caller's. Fields and extensions
// can be set in nearly any order, but the issuer needs the finished subject and the signature
// comes last.
X509Ptr makeSelfSignedCertificate(EVP_PKEY* key) {
  X509Ptr certificate(X509_new());
  if (!certificate) throw openSslError("Cannot make a certificate");
  unsigned char serial[16];
  if (RAND_bytes(serial, sizeof serial) != 1) throw openSslError("No random serial number");
  serial[0] &= 0x7f;  // a positive serial
  BIGNUM* number = BN_bin2bn(serial, sizeof serial, nullptr);
  // The number is written into the serial field the certificate already owns, so only the BIGNUM
  // has to be freed, whether or not this worked.
  const bool serialSet =
      number != nullptr && BN_to_ASN1_INTEGER(number, X509_get_serialNumber(certificate.get())) != nullptr;
  BN_free(number);
  if (!serialSet) throw openSslError("Cannot set the certificate serial number");

  // Versions count from zero: 2 means X.509 v3, the version that has extensions.
  X509_set_version(certificate.get(), 2);
  // Starts an hour in the past, so a client whose clock is slightly behind still accepts it.
  X509_gmtime_adj(X509_getm_notBefore(certificate.get()), -60 * 60);
  X509_gmtime_adj(X509_getm_notAfter(certificate.get()), CERTIFICATE_DAYS * 24 * 60 * 60);
  X509_set_pubkey(certificate.get(), key);
  X509_NAME* name = X509_get_subject_name(certificate.get());
  X509_NAME_add_entry_by_txt(name, "O", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("Gloomward local server"),
                             -1, -1, 0);
  X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
  // Copies the subject as it is now, so both name entries must already be in it.
  X509_set_issuer_name(certificate.get(), name);
  addExtension(certificate.get(), NID_basic_constraints, "critical,CA:FALSE");
  addExtension(certificate.get(), NID_key_usage, "critical,digitalSignature,keyEncipherment");
  addExtension(certificate.get(), NID_ext_key_usage, "serverAuth");
  addExtension(certificate.get(), NID_subject_alt_name, "IP:127.0.0.1,DNS:localhost");
  // The signature covers all that was set above; a later change would make it invalid.
  if (X509_sign(certificate.get(), key, EVP_sha256()) == 0) throw openSslError("Cannot sign the certificate");
  return certificate;
}

TlsIdentity createIdentity(const TlsFiles& files) {
  EvpPkeyPtr key(EVP_RSA_gen(2048));
  if (!key) throw openSslError("Cannot make an RSA-2048 key");
  X509Ptr certificate = makeSelfSignedCertificate(key.get());

  BioPtr keyPem = memoryBio();
  BioPtr certificatePem = memoryBio();
  // Both PEM texts are made in memory before either file is written, so a failure here leaves no
  // file behind. The key is written without a passphrase.
  if (!keyPem || !certificatePem ||
      PEM_write_bio_PrivateKey(keyPem.get(), key.get(), nullptr, nullptr, 0, nullptr, nullptr) != 1 ||
      PEM_write_bio_X509(certificatePem.get(), certificate.get()) != 1) {
    throw openSslError("Cannot write the key or the certificate as PEM");
  }
  // If the process stops between these two writes, the key stays alone on disk, and the next start
  // reports that instead of replacing it.
  writePrivateFile(files.privateKey, bioText(keyPem.get()));
  writePublicFile(files.certificate, bioText(certificatePem.get()));
  logInfo("Made a new TLS key and self-signed certificate in " + files.certificate.parent_path().string());
  return {std::move(key), std::move(certificate)};
}

TlsIdentity loadIdentity(const TlsFiles& files) {
  // Permissions are narrowed before the key is read, on every load, so a file copied in with wider
  // ones is corrected.
  if (restrictToOwner(files.privateKey)) {
    logInfo("Narrowed the permissions of " + files.privateKey.string() + " to 0600");
  }
  const std::string keyText = readFile(files.privateKey);
  const std::string certificateText = readFile(files.certificate);
  // The temporary BIO lives until the end of this statement, and keyText outlives it.
  EvpPkeyPtr key(PEM_read_bio_PrivateKey(readOnlyBio(keyText).get(), nullptr, nullptr, nullptr));
  if (!key) throw openSslError("The key " + files.privateKey.string() + " is not a PEM private key");
  X509Ptr certificate(PEM_read_bio_X509(readOnlyBio(certificateText).get(), nullptr, nullptr, nullptr));
  if (!certificate) {
    throw openSslError("The certificate " + files.certificate.string() + " is not a PEM certificate");
  }
  // Both files can be valid PEM and still come from different pairs, for example after only one
  // was restored.
  if (X509_check_private_key(certificate.get(), key.get()) != 1) {
    throw std::runtime_error("The certificate " + files.certificate.string() + " does not belong to the key " +
                             files.privateKey.string() +
                             ". Delete both to make a new pair (clients must then pin the new key).");
  }
  return {std::move(key), std::move(certificate)};
}

}  // namespace

std::string subjectPublicKeyBase64(X509* certificate) {
  // get0 lends the certificate's own key, so it is not freed here.
  EVP_PKEY* key = X509_get0_pubkey(certificate);
  unsigned char* der = nullptr;
  // With `der` null, i2d_PUBKEY allocates the buffer itself, hence the OPENSSL_free below. A
  // certificate without a usable key gives -1 and the same error.
  const int length = key ? i2d_PUBKEY(key, &der) : -1;
  if (length <= 0) throw openSslError("Cannot encode the certificate's public key");
  std::string bytes(reinterpret_cast<const char*>(der), static_cast<size_t>(length));
  OPENSSL_free(der);
  return base64Encode(bytes);
}

TlsIdentity loadOrCreateTlsIdentity(const TlsFiles& files) {
  // The identity is three files, made one after another: only a lock keeps another process
  // starting now from finding the key without its certificate, or from making a second pair.
  const FileLock turn(files.lock);
  const bool haveKey = std::filesystem::exists(files.privateKey);
  const bool haveCertificate = std::filesystem::exists(files.certificate);
  // Making a new pair here would overwrite the file that is left and change the key that clients
  // pin, so the choice is left to the operator.
  if (haveKey != haveCertificate) {
    throw std::runtime_error("Found only one of " + files.privateKey.string() + " and " + files.certificate.string() +
                             ". Delete it to make a new pair (clients must then pin the new key).");
  }
  TlsIdentity identity = haveKey ? loadIdentity(files) : createIdentity(files);
  // Still under the lock, so the file comes from the same pair this call returns.
  writePublicFile(files.publicKey, subjectPublicKeyBase64(identity.certificate.get()) + "\n");
  return identity;
}

}  // namespace gloomward::server
