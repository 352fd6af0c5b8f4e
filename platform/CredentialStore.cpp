/*
 * Holds the credential store shared by the whole process and chooses its kind by name. The
 * environment is read only when current() finds no store, so changing the variable later does not
 * swap the one in use.
 */
#include "platform/CredentialStore.h"

#include <cstdlib>
#include <string_view>

#include "engine/core/Log.h"
#include "platform/MemoryCredentialStore.h"
#include "platform/SecretServiceStore.h"

namespace platform {
namespace {

std::unique_ptr<CredentialStore>& currentStore() {
  static std::unique_ptr<CredentialStore> store;
  return store;
}

}  // namespace

CredentialStore& CredentialStore::current() {
  auto& store = currentStore();
  if (!store) store = forSetting(std::getenv(CREDENTIALS_SETTING));
  return *store;
}

// Destroys the store held before, so references from current() must not be kept across this call.
// After nullptr the next current() chooses afresh.
void CredentialStore::setCurrent(std::unique_ptr<CredentialStore> store) { currentStore() = std::move(store); }

std::unique_ptr<CredentialStore> CredentialStore::forSetting(const char* value) {
  std::string_view name = value && *value ? value : "secret-service";
  if (name == "memory") return std::make_unique<MemoryCredentialStore>();
  if (name != "secret-service")
    engine::Log::warning(std::string(CREDENTIALS_SETTING) + "=\"" + std::string(name) +
                         "\" is not a credential store; expected \"secret-service\" or \"memory\". Using the secret "
                         "service.");
  return std::make_unique<SecretServiceStore>();
}

}  // namespace platform
