#pragma once

#include <filesystem>
#include <sys/types.h>

namespace gloomward::bench {

// A small helper process that kills every process group the benchmark started and did not end
// itself, and removes its temporary folder, once the benchmark is gone however it ended:
// Ctrl-C, a crash, std::terminate and SIGKILL included. Destructors alone cannot promise that,
// and nginx's workers outlive a killed master.
//
// startOrphanGuard() once, before any thread starts; endOrphanGuard() at the end waits for it.
// Each started group is announced with guardGroup() and, once it is gone, releaseGroup().
void startOrphanGuard();
void guardGroup(pid_t group);
void releaseGroup(pid_t group);
// Removed at the end unless the benchmark removed it already.
void guardFolder(const std::filesystem::path& folder);
void endOrphanGuard();

}  // namespace gloomward::bench
