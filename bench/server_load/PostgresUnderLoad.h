#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "ChildProcess.h"
#include "CpuSplit.h"

namespace gloomward::bench {

// A PostgreSQL server of its own in `folder` (made with initdb), pinned to `cpus` with all its
// backends, reached through a unix socket there. Durable as a deployment runs it: PostgreSQL's
// defaults, every commit flushed. As root it runs as the postgres system user, since PostgreSQL
// refuses root. Stops with the object.
class PostgresUnderLoad {
 public:
  // Throws with PostgreSQL's log when it does not start.
  PostgresUnderLoad(const std::filesystem::path& folder, const CpuList& cpus);

  // Its database "postgres", as gloomward-server's --database takes it.
  std::string url() const;
  // The postmaster; the backends are its children.
  pid_t pid() const { return postmaster_; }

 private:
  std::filesystem::path folder_;
  std::unique_ptr<ChildProcess> process_;
  pid_t postmaster_ = -1;
};

}  // namespace gloomward::bench
