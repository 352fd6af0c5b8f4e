#pragma once

#include <filesystem>

#include "server/http/TlsIdentity.h"

namespace gloomward::server {

// The server's own folder: database, token key, TLS key and certificate, settings, and the
// outbox of the mails it sends.
class DataFolder {
 public:
  // Creates the folder (owner-only) when it does not exist yet.
  explicit DataFolder(std::filesystem::path root);

  std::filesystem::path database() const { return root_ / "gloomward.sqlite"; }
  std::filesystem::path tokenSecret() const { return root_ / "token-secret"; }
  std::filesystem::path settings() const { return root_ / "settings.json"; }
  std::filesystem::path outbox() const { return root_ / "outbox"; }
  TlsFiles tls() const { return {root_ / "server-key.pem", root_ / "server-cert.pem", root_ / "server-key.pub.b64"}; }

 private:
  std::filesystem::path root_;
};

}  // namespace gloomward::server
