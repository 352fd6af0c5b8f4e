#pragma once

#include <filesystem>
#include <string>

#include "server/http/OpenSslHandles.h"

namespace gloomward::server {

// The server's RSA-2048 key and self-signed certificate for 127.0.0.1.
struct TlsIdentity {
  EvpPkeyPtr key;
  X509Ptr certificate;
};

// Where the identity lives in the data folder.
struct TlsFiles {
  std::filesystem::path privateKey;   // PEM, owner-only
  std::filesystem::path certificate;  // PEM
  std::filesystem::path publicKey;    // Base64 of the DER SubjectPublicKeyInfo, one line
  std::filesystem::path lock;         // held while the three are read or made
};

// Loads the identity, or makes a new key pair and certificate on first start and keeps them.
// Rewrites the public-key file from the certificate every time, so it always matches what is
// served. Processes (and threads) starting at once on one folder take turns at it, so the first
// makes the identity and every other one loads that. Throws std::runtime_error naming the file
// when one is unreadable or they disagree.
TlsIdentity loadOrCreateTlsIdentity(const TlsFiles& files);

// Base64 of the DER SubjectPublicKeyInfo of a certificate's key: what clients pin.
std::string subjectPublicKeyBase64(X509* certificate);

}  // namespace gloomward::server
