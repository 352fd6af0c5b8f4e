/*
 * Stores credentials in the desktop's secret service through libsecret's blocking calls. Each
 * operation tries the service and returns if no error was reported; otherwise it calls
 * keepInMemory() and repeats the work on memory_. The switch is one way: afterwards this object no
 * longer calls the service.
 */
#include "platform/SecretServiceStore.h"

#include <libsecret/secret.h>
#include <memory>

#include "engine/core/Log.h"

namespace platform {
namespace {

const SecretSchema& credentialSchema() {
  static const SecretSchema schema = [] {
    // Zeroing the struct leaves the attribute after "key" without a name, which ends the list.
    SecretSchema s{};
    s.name = SecretServiceStore::SCHEMA_NAME;
    s.flags = SECRET_SCHEMA_NONE;
    s.attributes[0] = {"key", SECRET_SCHEMA_ATTRIBUTE_STRING};
    return s;
  }();
  return schema;
}

// unique_ptr calls its deleter only for a non-null pointer, so a call without an error needs no
// special case.
struct ErrorDeleter {
  void operator()(GError* error) const { g_error_free(error); }
};
using Error = std::unique_ptr<GError, ErrorDeleter>;

// secret_password_free wipes the memory before it frees it.
struct SecretDeleter {
  void operator()(gchar* secret) const { secret_password_free(secret); }
};
using Secret = std::unique_ptr<gchar, SecretDeleter>;

}  // namespace

std::optional<std::string> SecretServiceStore::get(const std::string& key) {
  if (!inMemoryOnly_) {
    GError* raw = nullptr;
    // The last nullptr ends the list of attribute names and values and must stay.
    Secret secret(secret_password_lookup_sync(&credentialSchema(), nullptr, &raw, "key", key.c_str(), nullptr));
    Error error(raw);
    if (!error) {
      // Neither an error nor a secret means that the service works but has nothing under this key.
      if (!secret) return std::nullopt;
      // The text is copied before Secret wipes and frees its buffer.
      return std::string(secret.get());
    }
    keepInMemory(error->message);
  }
  // Memory holds only what set() put there after the switch; values stored in the service earlier
  // are not copied over.
  return memory_.get(key);
}

void SecretServiceStore::set(const std::string& key, const std::string& value) {
  if (!inMemoryOnly_) {
    std::string label = "Gloomward " + key;
    GError* raw = nullptr;
    // An item with the same "key" attribute is replaced; the label is only for display.
    secret_password_store_sync(&credentialSchema(), SECRET_COLLECTION_DEFAULT, label.c_str(), value.c_str(), nullptr,
                               &raw, "key", key.c_str(), nullptr);
    Error error(raw);
    if (!error) return;
    keepInMemory(error->message);
  }
  memory_.set(key, value);
}

void SecretServiceStore::remove(const std::string& key) {
  if (!inMemoryOnly_) {
    GError* raw = nullptr;
    // False without an error only says there was nothing to remove.
    secret_password_clear_sync(&credentialSchema(), nullptr, &raw, "key", key.c_str(), nullptr);
    Error error(raw);
    if (!error) return;
    keepInMemory(error->message);
  }
  memory_.remove(key);
}

void SecretServiceStore::keepInMemory(const std::string& reason) {
  // The callers check this flag first, so the warning appears once per store.
  inMemoryOnly_ = true;
  engine::Log::warning("No secret service is running (" + reason +
                       "); the device password is kept in memory for this run only, so the next launch asks to "
                       "log in again. Start a secret service (such as gnome-keyring-daemon) to stay logged in.");
}

}  // namespace platform
