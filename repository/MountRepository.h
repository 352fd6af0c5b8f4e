#pragma once

#include <functional>
#include <string>
#include <vector>

#include "model/Mount.h"

namespace gloomward {

// The mount catalogue, loaded once at start-up.
class MountRepository {
 public:
  // GET "/mounts"; keeps the list, logs its size and calls `done`.
  static void LoadMounts(std::function<void()> done);
  // Empty before loading.
  static const std::vector<MountDetails>& GetMounts();
  // Keeps the list as the catalogue.
  static void StoreMounts(std::vector<MountDetails> list);
  // The entry with that id; null for any other id, "none" included.
  static const MountDetails* GetMount(const std::string& id);

 private:
  static inline std::vector<MountDetails> mounts;
};

}  // namespace gloomward
