/*
 * Keeps credentials in a map: set() overwrites an existing key, and an empty value is still a
 * value, distinct from nullopt.
 */
#include "platform/MemoryCredentialStore.h"

namespace platform {

std::optional<std::string> MemoryCredentialStore::get(const std::string& key) {
  auto it = values_.find(key);
  if (it == values_.end()) return std::nullopt;
  return it->second;
}

void MemoryCredentialStore::set(const std::string& key, const std::string& value) { values_[key] = value; }

void MemoryCredentialStore::remove(const std::string& key) { values_.erase(key); }

}  // namespace platform
