/*
 * Creates a fresh PostgreSQL cluster in a folder and starts a server on it that is reachable only
 * through a unix socket in that folder. The constructor finds the installed programs, hands the
 * folder to the server's user when run as root, runs initdb to its end and then starts postgres.
 * It polls the pid file in the cluster until the server reports ready, and takes the postmaster's
 * pid from there. Both programs write to the same log, whose text goes into the exceptions.
 */
#include "PostgresUnderLoad.h"

#include <algorithm>
#include <fstream>
#include <optional>
#include <pwd.h>
#include <stdexcept>
#include <thread>
#include <unistd.h>
#include <vector>

#include "TextFiles.h"

namespace gloomward::bench {
namespace {

constexpr auto START_LIMIT = std::chrono::seconds(60);
constexpr const char* SERVER_USER = "postgres";

// The newest installed version's programs.
std::filesystem::path postgresPrograms() {
  std::vector<std::filesystem::path> found;
  std::error_code error;
  // With the error code a missing directory gives an empty loop instead of an exception, so the
  // message below is the one shown.
  for (const auto& version : std::filesystem::directory_iterator("/usr/lib/postgresql", error)) {
    if (std::filesystem::exists(version.path() / "bin" / "initdb")) found.push_back(version.path() / "bin");
  }
  if (found.empty())
    throw std::runtime_error("No PostgreSQL server under /usr/lib/postgresql: run scripts/install-deps");
  // Compared as numbers: as text, "9" would sort after "10" and win as the newest.
  std::ranges::sort(found, [](const auto& a, const auto& b) {
    return std::stoi(a.parent_path().filename().string()) < std::stoi(b.parent_path().filename().string());
  });
  return found.back();
}

// The command as it must be run: through runuser when this is root.
std::vector<std::string> asServerUser(std::vector<std::string> command) {
  if (::geteuid() != 0) return command;
  // The "--" ends runuser's own options, so "-D" and the like reach the PostgreSQL program.
  command.insert(command.begin(), {findProgram("runuser", "util-linux").string(), "-u", SERVER_USER, "--"});
  return command;
}

// Needed only as root: initdb and postgres then run as another user, who must own the folder to
// create the cluster, and later the socket, in it.
void handToServerUser(const std::filesystem::path& folder) {
  if (::geteuid() != 0) return;
  // It must pass through the owner-only temporary folder above to reach its own.
  std::filesystem::permissions(folder.parent_path(), std::filesystem::perms::others_exec,
                               std::filesystem::perm_options::add);
  const passwd* user = ::getpwnam(SERVER_USER);
  if (!user || ::chown(folder.c_str(), user->pw_uid, user->pw_gid) != 0) {
    throw std::runtime_error("Cannot give " + folder.string() + " to the user " + SERVER_USER +
                             " (is the postgresql package installed?)");
  }
}

// postmaster.pid's first line is the postmaster; its eighth says "ready" once it takes connections.
std::optional<pid_t> readyPostmaster(const std::filesystem::path& pidFile) {
  std::ifstream in(pidFile);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  // A file that is missing or still being written has fewer than eight lines and counts as not
  // ready, so the caller simply asks again.
  if (lines.size() < 8 || !lines[7].starts_with("ready")) return std::nullopt;
  return static_cast<pid_t>(std::stol(lines[0]));
}

}  // namespace

PostgresUnderLoad::PostgresUnderLoad(const std::filesystem::path& folder, const CpuList& cpus) : folder_(folder) {
  const auto programs = postgresPrograms();
  std::filesystem::create_directories(folder_);
  handToServerUser(folder_);
  const auto cluster = folder_ / "cluster";
  const auto log = folder_ / "postgres.log";
  ChildProcess initdb(asServerUser({(programs / "initdb").string(), "-D", cluster.string(), "-A", "trust", "-U",
                                    SERVER_USER, "-E", "UTF8", "--locale=C.UTF-8"}),
                      cpus, log);
  // A timeout gives no exit code, which also compares unequal to 0, so a hung initdb ends here
  // too.
  if (initdb.waitFor(START_LIMIT) != 0) throw std::runtime_error("initdb failed:\n" + readText(log));

  // An empty listen_addresses turns TCP off. The port still matters, as it is part of the socket
  // file's name, and 5432 is the one clients assume when, as in url(), none is given.
  process_ = std::make_unique<ChildProcess>(
      asServerUser({(programs / "postgres").string(), "-D", cluster.string(), "-c", "listen_addresses=", "-c",
                    "unix_socket_directories=" + folder_.string(), "-p", "5432"}),
      cpus, log);
  const auto deadline = std::chrono::steady_clock::now() + START_LIMIT;
  while (true) {
    if (const auto postmaster = readyPostmaster(cluster / "postmaster.pid")) {
      // Read from the file because as root process_ was started as runuser, not as postgres
      // itself.
      postmaster_ = *postmaster;
      return;
    }
    if (!process_->running()) throw std::runtime_error("PostgreSQL stopped at start:\n" + readText(log));
    if (std::chrono::steady_clock::now() > deadline) {
      throw std::runtime_error("PostgreSQL did not take connections within 60 s:\n" + readText(log));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

std::string PostgresUnderLoad::url() const {
  return "postgresql:///postgres?host=" + folder_.string() + "&user=" + SERVER_USER;
}

}  // namespace gloomward::bench
