/*
 * Pairs OpenSSL pointer types with their free functions, so that a unique_ptr releases each object
 * by the right call.
 */
#pragma once

#include <memory>
#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/x509.h>

namespace gloomward::server {

// Owners of the OpenSSL objects the server keeps.
struct EvpPkeyFree {
  void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
struct X509Free {
  void operator()(X509* certificate) const { X509_free(certificate); }
};
struct BioFree {
  // Frees the whole chain, so a BIO linked behind this one must not have an owner too.
  void operator()(BIO* bio) const { BIO_free_all(bio); }
};

using EvpPkeyPtr = std::unique_ptr<EVP_PKEY, EvpPkeyFree>;
using X509Ptr = std::unique_ptr<X509, X509Free>;
using BioPtr = std::unique_ptr<BIO, BioFree>;

}  // namespace gloomward::server
