#pragma once

#include <string>

#include "platform/MemoryCredentialStore.h"

namespace platform {

// Credentials in the desktop's freedesktop secret service (gnome-keyring, KeePassXC...), in
// its default collection, as items of the schema "org.gloomward.Credentials" told apart by
// their attribute "key". The first call the service cannot answer (no D-Bus session, no
// daemon, a locked keyring) is logged once as a warning; from then on this store keeps
// values in memory for the run only. Values are never logged.
class SecretServiceStore final : public CredentialStore {
 public:
  static constexpr const char* SCHEMA_NAME = "org.gloomward.Credentials";

  std::optional<std::string> get(const std::string& key) override;
  void set(const std::string& key, const std::string& value) override;
  void remove(const std::string& key) override;

  // Whether the service failed and values are kept in memory instead.
  bool inMemoryOnly() const { return inMemoryOnly_; }

 private:
  void keepInMemory(const std::string& reason);

  bool inMemoryOnly_ = false;
  MemoryCredentialStore memory_;
};

}  // namespace platform
