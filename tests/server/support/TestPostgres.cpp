#include "tests/server/support/TestPostgres.h"

#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <libpq-fe.h>
#include <memory>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

#include "tests/support/Process.h"

namespace gloomward::test {
namespace {

struct Finish {
  void operator()(PGconn* connection) const { PQfinish(connection); }
};

void runScript(const std::string& command, const std::filesystem::path& file) {
  const auto result = testsupport::runProcess(GLOOMWARD_TEST_POSTGRES_SCRIPT, {command, file.string()});
  if (result.exitCode != 0) throw std::runtime_error("test-postgres " + command + " failed:\n" + result.output);
}

std::filesystem::path folderNamedIn(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::string folder;
  std::getline(in, folder);
  if (folder.empty()) throw std::runtime_error("No test PostgreSQL is named in " + file.string());
  return folder;
}

void runSql(const std::string& url, const std::string& sql) {
  const std::unique_ptr<PGconn, Finish> connection(PQconnectdb(url.c_str()));
  PGresult* result = PQexec(connection.get(), sql.c_str());
  const bool ok = PQresultStatus(result) == PGRES_COMMAND_OK;
  PQclear(result);
  if (!ok) throw std::runtime_error("Test PostgreSQL: " + std::string(PQerrorMessage(connection.get())) + sql);
}

}  // namespace

TestPostgres& TestPostgres::shared() {
  static TestPostgres server;
  return server;
}

TestPostgres::TestPostgres() {
  if (const char* file = std::getenv("GLOOMWARD_TEST_POSTGRES"); file != nullptr && *file != '\0') {
    folder_ = folderNamedIn(file);
  } else {
    startOwn();
  }
}

void TestPostgres::startOwn() {
  // Removed by the script's stop, which the watcher runs too.
  own_ = std::filesystem::temp_directory_path() / ("gloomward-postgres-of-" + std::to_string(getpid()));
  const auto file = *own_;
  // Made before the fork, since the watcher may only call what is safe after a fork.
  const std::string fileText = file.string();
  const char* watcherLine[] = {GLOOMWARD_TEST_POSTGRES_SCRIPT, "stop", fileText.c_str(), nullptr};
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
  runScript("start", file);
  folder_ = folderNamedIn(file);
}

TestPostgres::~TestPostgres() {
  if (own_) {
    runScript("stop", *own_);
    close(watcherPipe_);
    waitpid(watcher_, nullptr, 0);
    return;
  }
  for (const auto& database : databases_) {
    try {
      runSql(urlOf("postgres"), "DROP DATABASE IF EXISTS " + database + " WITH (FORCE)");
    } catch (const std::exception&) {
      // The server of the run is gone already: nothing is left to drop.
    }
  }
}

std::string TestPostgres::urlOf(const std::string& database) const {
  return "postgresql://postgres@/" + database + "?host=" + folder_.string() + "&port=5432";
}

std::string TestPostgres::newDatabase() {
  // Named by the process too, since the programs of a ctest run share one server.
  const std::string name = "test_" + std::to_string(getpid()) + "_" + std::to_string(++made_);
  runSql(urlOf("postgres"), "CREATE DATABASE " + name);
  databases_.push_back(name);
  return urlOf(name);
}

}  // namespace gloomward::test
