#pragma once

#include <memory>
#include <optional>
#include <string>

namespace platform {

// Which credential store the game uses: "secret-service" (the default: the desktop's
// freedesktop secret service, through libsecret) or "memory" (kept for the run only; for
// tests that must not touch a keyring).
inline constexpr const char* CREDENTIALS_SETTING = "GLOOMWARD_CREDENTIALS";

// The device's secure store for secrets such as the device password: texts by key, never
// written to a plain file. Its operations do not fail: a store that cannot reach its keeper
// says so in the log and keeps values in memory for the run.
class CredentialStore {
 public:
  // The store the game uses, made on first use as $GLOOMWARD_CREDENTIALS asks; tests replace it.
  static CredentialStore& current();
  static void setCurrent(std::unique_ptr<CredentialStore> store);
  // The store a value of the setting names; nullptr or "" (unset) means the secret service. An
  // unknown value is logged as a warning and gets the secret service.
  static std::unique_ptr<CredentialStore> forSetting(const char* value);

  virtual ~CredentialStore() = default;

  // The value stored under `key`; nullopt when there is none.
  virtual std::optional<std::string> get(const std::string& key) = 0;
  // Stores `value` under `key`, replacing what was there.
  virtual void set(const std::string& key, const std::string& value) = 0;
  // Forgets `key`; nothing happens when it is absent.
  virtual void remove(const std::string& key) = 0;
};

}  // namespace platform
