#pragma once

#include <functional>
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

 private:
  static inline std::vector<MountDetails> mounts;
};

}  // namespace gloomward
