#pragma once

#include <map>

#include "platform/CredentialStore.h"

namespace platform {

// Credentials kept in this process only: gone when it ends.
class MemoryCredentialStore final : public CredentialStore {
 public:
  std::optional<std::string> get(const std::string& key) override;
  void set(const std::string& key, const std::string& value) override;
  void remove(const std::string& key) override;

 private:
  std::map<std::string, std::string> values_;
};

}  // namespace platform
