#pragma once

#include <filesystem>
#include <string>

#include "server/http/TlsIdentity.h"

namespace gloomward::server {

// The server's own folder: database, token and device-password keys, TLS key and certificate,
// settings, and the outbox of the mails it sends.
class DataFolder {
 public:
  // Creates the folder (owner-only) when it does not exist yet.
  explicit DataFolder(std::filesystem::path root);

  std::filesystem::path database() const { return root_ / "gloomward.sqlite"; }
  std::filesystem::path tokenSecret() const { return root_ / "token-secret"; }
  std::filesystem::path devicePasswordKey() const { return root_ / "device-password-key"; }
  // The two keys, made on first use (server/auth/KeyFile.h).
  std::string loadTokenSecret() const;
  std::string loadDevicePasswordKey() const;
  std::filesystem::path settings() const { return root_ / "settings.json"; }
  std::filesystem::path outbox() const { return root_ / "outbox"; }
  TlsFiles tls() const {
    return {root_ / "server-key.pem", root_ / "server-cert.pem", root_ / "server-key.pub.b64",
            root_ / "server-tls.lock"};
  }

 private:
  std::filesystem::path root_;
};

}  // namespace gloomward::server
