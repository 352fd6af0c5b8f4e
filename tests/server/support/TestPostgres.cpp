#include "tests/server/support/TestPostgres.h"

#include <fcntl.h>
#include <libpq-fe.h>
#include <memory>
#include <netinet/in.h>
#include <pwd.h>
#include <stdexcept>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace gloomward::test {
namespace {

constexpr const char* SYSTEM_USER = "postgres";

// The newest installed server's programs (Debian keeps each version apart).
std::filesystem::path serverBinaries() {
  std::filesystem::path newest;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator("/usr/lib/postgresql", error)) {
    const auto bin = entry.path() / "bin";
    if (std::filesystem::exists(bin / "initdb") && (newest.empty() || bin > newest)) newest = bin;
  }
  if (newest.empty()) {
    throw std::runtime_error("No PostgreSQL server under /usr/lib/postgresql: run scripts/install-deps");
  }
  return newest;
}

int freePort() {
  const int probe = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address);
  getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length);
  close(probe);
  return ntohs(address.sin_port);
}

bool asRoot() { return geteuid() == 0; }

// The command line that runs `program` as the user PostgreSQL accepts.
std::vector<std::string> asServerUser(const std::filesystem::path& program, std::vector<std::string> arguments) {
  if (!asRoot()) {
    arguments.insert(arguments.begin(), program.string());
    return arguments;
  }
  std::vector<std::string> line = {"/usr/sbin/runuser", "-u", SYSTEM_USER, "--", program.string()};
  line.insert(line.end(), arguments.begin(), arguments.end());
  return line;
}

void run(const std::vector<std::string>& line, const std::string& what) {
  const auto result = testsupport::runProcess(line.front(), {line.begin() + 1, line.end()});
  if (result.exitCode != 0) throw std::runtime_error(what + " failed:\n" + result.output);
}

void handTo(const std::filesystem::path& folder, const char* user) {
  const passwd* account = getpwnam(user);
  if (account == nullptr || chown(folder.c_str(), account->pw_uid, account->pw_gid) != 0) {
    throw std::runtime_error(std::string("Cannot give the test database's folder to the user ") + user);
  }
}

struct Finish {
  void operator()(PGconn* connection) const { PQfinish(connection); }
};

}  // namespace

TestPostgres& TestPostgres::shared() {
  static TestPostgres server;
  return server;
}

TestPostgres::TestPostgres() : folder_("gloomward-postgres"), binaries_(serverBinaries()), port_(freePort()) {
  if (asRoot()) handTo(folder_.path(), SYSTEM_USER);
  const auto cluster = folder_.path() / "cluster";
  run(asServerUser(binaries_ / "initdb", {"-D", cluster.string(), "-A", "trust", "-U", "postgres", "-E", "UTF8",
                                          "--locale=C.UTF-8", "--no-sync"}),
      "initdb");
  // Durability is no test's business: without it every commit is a good deal faster.
  const std::string options = "-c listen_addresses='' -c unix_socket_directories=" + folder_.path().string() + " -p " +
                              std::to_string(port_) + " -c fsync=off -c synchronous_commit=off -c full_page_writes=off";
  const auto stop = asServerUser(binaries_ / "pg_ctl", {"-D", cluster.string(), "-m", "immediate", "-w", "stop"});

  // Made before the fork, since the watcher may only call what is safe after a fork.
  std::string script;
  for (const auto& word : stop) script += "'" + word + "' ";
  script += ">/dev/null 2>&1; rm -rf '" + folder_.path().string() + "'";
  const char* watcherLine[] = {"/bin/sh", "-c", script.c_str(), nullptr};
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
  watcher_ = fork();
  if (watcher_ == 0) {
    // Out of the test's process group, so that what kills the test leaves the watcher to clean up;
    // holding none of the test's files, so that no reader of the test's pipes waits for it.
    setpgid(0, 0);
    const int nothing = open("/dev/null", O_RDWR);
    dup2(fds[0], STDIN_FILENO);
    dup2(nothing, STDOUT_FILENO);
    dup2(nothing, STDERR_FILENO);
    close_range(3, ~0U, 0);
    char byte = 0;
    while (read(STDIN_FILENO, &byte, 1) > 0) {
    }
    execv(watcherLine[0], const_cast<char**>(watcherLine));
    _exit(1);
  }
  close(fds[0]);
  watcherPipe_ = fds[1];

  run(asServerUser(binaries_ / "pg_ctl",
                   {"-D", cluster.string(), "-l", (folder_.path() / "log").string(), "-w", "-o", options, "start"}),
      "pg_ctl start");
}

TestPostgres::~TestPostgres() {
  const auto cluster = folder_.path() / "cluster";
  const auto stop = asServerUser(binaries_ / "pg_ctl", {"-D", cluster.string(), "-m", "fast", "-w", "stop"});
  testsupport::runProcess(stop.front(), {stop.begin() + 1, stop.end()});
  close(watcherPipe_);
  waitpid(watcher_, nullptr, 0);
}

std::string TestPostgres::urlOf(const std::string& database) const {
  return "postgresql://postgres@/" + database + "?host=" + folder_.path().string() + "&port=" + std::to_string(port_);
}

std::string TestPostgres::newDatabase() {
  const std::string name = "test" + std::to_string(++databases_);
  const std::unique_ptr<PGconn, Finish> connection(PQconnectdb(urlOf("postgres").c_str()));
  if (PQstatus(connection.get()) != CONNECTION_OK) {
    throw std::runtime_error(std::string("Cannot reach the test PostgreSQL: ") + PQerrorMessage(connection.get()));
  }
  PGresult* made = PQexec(connection.get(), ("CREATE DATABASE " + name).c_str());
  const bool ok = PQresultStatus(made) == PGRES_COMMAND_OK;
  PQclear(made);
  if (!ok) throw std::runtime_error("Cannot make the test database " + name + ": " + PQerrorMessage(connection.get()));
  return urlOf(name);
}

}  // namespace gloomward::test
