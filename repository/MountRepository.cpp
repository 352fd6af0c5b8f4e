/*
 * Keeps the mount list from one GET and finds entries by id with a linear scan. StoreMounts
 * replaces the contents, so a pointer from GetMount is good only until the next store.
 */
#include "repository/MountRepository.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "net/Repository.h"

namespace gloomward {

void MountRepository::LoadMounts(std::function<void()> done) {
  Repository<MountDetails>().GetList("/mounts", [done = std::move(done)](std::vector<MountDetails> list) {
    StoreMounts(std::move(list));
    // Counts `mounts`, since `list` has been moved from by now.
    engine::Log::info("Mounts loaded. count=" + std::to_string(mounts.size()));
    if (done) done();
  });
}

const std::vector<MountDetails>& MountRepository::GetMounts() { return mounts; }

void MountRepository::StoreMounts(std::vector<MountDetails> list) { mounts = std::move(list); }

const MountDetails* MountRepository::GetMount(const std::string& id) {
  const auto found = std::ranges::find(mounts, id, &MountDetails::id);
  return found == mounts.end() ? nullptr : &*found;
}

}  // namespace gloomward
