// The game's state requests under load on each way of keeping the players: gloomward-server on
// its SQLite file, on PostgreSQL, and as two processes on one PostgreSQL behind the deployment's
// balancer (deploy/nginx.conf, TLS passed through). wrk holds 100 connections and sends, as 100
// logged-in players taking turns, GET "/chars" (a read) or POST "/chars/builds" with the
// player's own builds (a change: the character read, checked, written back in one transaction).
//
// Where each part runs: every server process on CPUs of its own (--server_cores each, default
// 2), PostgreSQL with all its backends on others (--database_cores, default 2), nginx on others
// (--balancer_cores, default 2), wrk on the rest (--load_cores, default 4); SQLite works inside
// its server's process. So the SQLite case has the fewest CPUs: the figures of CPU time per
// request tell what each part costs. PostgreSQL runs with its defaults, flushing every commit as
// a deployment would; the SQLite file runs as the server keeps it (WAL, synchronous=NORMAL).
//
// Each case is one wrk run. Counters: req_per_s; p50_us, p99_us (wrk's histogram of answered
// requests); socket_errors; server_cpu_us_per_req (every server process of the case),
// database_cpu_us_per_req (PostgreSQL's), balancer_cpu_us_per_req (nginx's), all per answered
// request; pct_of_sqlite (requests per second against the SQLite case of the same request, when
// it ran before). On a busy machine add --benchmark_repetitions=3 and read the medians.
//
// Flags besides Google Benchmark's: --load_seconds=N (default 5), --server_cores=N,
// --database_cores=N, --balancer_cores=N, --load_cores=N, --players=N (default 100), --connections=N (default 100),
// --server_workers=N (each server process's worker threads; the server's default without).
// Needs PostgreSQL, nginx with its stream module and wrk (scripts/install-deps). Everything runs
// in a temporary folder, removed at the end; nothing is left running, however it ends.
#include <benchmark/benchmark.h>
#include <map>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <thread>

#include "server_load/GameServerUnderLoad.h"
#include "server_load/HttpsProbe.h"
#include "server_load/LoadBenchmarkMain.h"
#include "server_load/LoadFlags.h"
#include "server_load/LoadFolder.h"
#include "server_load/PassThroughBalancer.h"
#include "server_load/PostgresUnderLoad.h"
#include "server_load/ProcessCpu.h"
#include "server_load/WrkRun.h"

namespace {

using namespace gloomward::bench;

// The last run's connections wind down, and PostgreSQL's writes settle, before the next run.
constexpr auto SETTLE = std::chrono::seconds(2);

struct Settings {
  int loadSeconds = 5;
  int serverCores = 2;
  int databaseCores = 2;
  int balancerCores = 2;
  int loadCores = 4;
  int players = 100;
  int connections = 100;
  int serverWorkers = 0;  // the server's own choice
};

Settings takeSettings(int& argc, char** argv) {
  Settings settings;
  takeWholeNumberFlags(argc, argv,
                       {{"--load_seconds=", &settings.loadSeconds},
                        {"--server_cores=", &settings.serverCores},
                        {"--database_cores=", &settings.databaseCores},
                        {"--balancer_cores=", &settings.balancerCores},
                        {"--load_cores=", &settings.loadCores},
                        {"--players=", &settings.players},
                        {"--connections=", &settings.connections},
                        {"--server_workers=", &settings.serverWorkers}});
  return settings;
}

// Each part's own CPUs, taken from the last allowed ones (builds and other work tend to take
// the first).
struct CpuPlan {
  CpuList firstServer;
  CpuList secondServer;
  CpuList database;
  CpuList balancer;
  CpuList load;
};

CpuPlan planCpus(const Settings& settings) {
  CpuList cpus = allowedCpus();
  const size_t needed = static_cast<size_t>(2 * settings.serverCores + settings.databaseCores + settings.balancerCores +
                                            settings.loadCores);
  if (cpus.size() < needed) {
    throw std::runtime_error("The parts need " + std::to_string(needed) +
                             " CPUs of their own, and this process may use " + std::to_string(cpus.size()) + " (" +
                             cpuListText(cpus) +
                             "): lower --server_cores, --database_cores, --balancer_cores or --load_cores");
  }
  const auto take = [&cpus](int count) {
    CpuList taken(cpus.end() - count, cpus.end());
    cpus.resize(cpus.size() - static_cast<size_t>(count));
    return taken;
  };
  CpuPlan plan;
  plan.firstServer = take(settings.serverCores);
  plan.secondServer = take(settings.serverCores);
  plan.database = take(settings.databaseCores);
  plan.balancer = take(settings.balancerCores);
  plan.load = take(settings.loadCores);
  return plan;
}

GameServerSetup serverSetup(const Settings& settings, const std::filesystem::path& folder, const std::string& name,
                            const std::string& data, const std::optional<std::string>& database, const CpuList& cpus,
                            bool behindBalancer = false) {
  return {.program = GLOOMWARD_SERVER_PROGRAM,
          .data = folder / data,
          .log = folder / (name + ".log"),
          .database = database,
          .cpus = cpus,
          .workers = settings.serverWorkers > 0 ? std::optional(settings.serverWorkers) : std::nullopt,
          .proxyProtocolFrom = behindBalancer ? std::optional<std::string>("127.0.0.1") : std::nullopt};
}

// A new character's builds, as GET "/chars" shows them: the body of a change that keeps them.
std::string buildsOf(const GameServerUnderLoad& server, const std::string& token) {
  const HttpsAnswer answer = httpsRequest(server.port(), "/chars", server.certificate(), {"jwt: " + token});
  const auto character = nlohmann::json::parse(answer.body, nullptr, false);
  if (answer.status != 200 || !character.is_object() || !character.contains("builds")) {
    throw std::runtime_error("GET /chars answered " + std::to_string(answer.status) +
                             " without builds: " + answer.body);
  }
  return character["builds"].dump();
}

// Everything the runs need, started once. The PostgreSQL cases share one database and its
// players. The single process is reached directly; the two behind nginx take the PROXY line it
// sends from 127.0.0.1, where wrk's own connections come from too, so they are processes of
// their own. Only the processes of the case running are under load.
struct Targets {
  explicit Targets(const Settings& settings)
      : cpus(planCpus(settings)),
        wrk(findProgram("wrk", "wrk")),
        sqliteSetup(
            serverSetup(settings, folder.path(), "sqlite-server", "sqlite-data", std::nullopt, cpus.firstServer)),
        sqlite(sqliteSetup),
        sqlitePlayers(loggedInPlayers(sqliteSetup, sqlite, settings.players)),
        postgres(folder.path() / "postgres", cpus.database),
        singleSetup(
            serverSetup(settings, folder.path(), "single-server", "postgres-data", postgres.url(), cpus.firstServer)),
        firstSetup(serverSetup(settings, folder.path(), "first-server", "postgres-data", postgres.url(),
                               cpus.firstServer, true)),
        secondSetup(serverSetup(settings, folder.path(), "second-server", "postgres-data", postgres.url(),
                                cpus.secondServer, true)),
        single(singleSetup),
        first(firstSetup),
        second(secondSetup),
        postgresPlayers(loggedInPlayers(singleSetup, single, settings.players)),
        balancer(BalancerSetup{.program = findProgram("nginx", "nginx-light"),
                               .configuration = GLOOMWARD_BALANCER_CONFIGURATION,
                               .folder = folder.path() / "balancer",
                               .serverPorts = {first.port(), second.port()},
                               .certificate = first.certificate(),
                               .cpus = cpus.balancer}),
        builds(buildsOf(single, postgresPlayers.front())) {
    std::filesystem::create_directories(folder.path() / "wrk");
  }

  LoadFolder folder;
  CpuPlan cpus;
  std::filesystem::path wrk;
  GameServerSetup sqliteSetup;
  GameServerUnderLoad sqlite;
  std::vector<std::string> sqlitePlayers;
  PostgresUnderLoad postgres;
  GameServerSetup singleSetup;
  GameServerSetup firstSetup;
  GameServerSetup secondSetup;
  GameServerUnderLoad single;
  GameServerUnderLoad first;
  GameServerUnderLoad second;
  std::vector<std::string> postgresPlayers;
  PassThroughBalancer balancer;
  std::string builds;
};

enum class Storage { Sqlite, Postgres, TwoProcesses };

struct StateRequest {
  std::string name;
  std::string method;
  std::string path;
};

const StateRequest STATE_REQUESTS[] = {{"chars", "GET", "/chars"}, {"change", "POST", "/chars/builds"}};

// Requests per second of the SQLite cases run so far, by request.
std::map<std::string, double> sqliteRates;

// The processes whose CPU time a case counts.
struct CaseProcesses {
  std::vector<pid_t> servers;
  std::optional<pid_t> database;
  std::optional<pid_t> balancer;
};

CaseProcesses processesOf(const Targets& targets, Storage storage) {
  switch (storage) {
    case Storage::Sqlite:
      return {{targets.sqlite.pid()}, std::nullopt, std::nullopt};
    case Storage::Postgres:
      return {{targets.single.pid()}, targets.postgres.pid(), std::nullopt};
    case Storage::TwoProcesses:
      return {{targets.first.pid(), targets.second.pid()}, targets.postgres.pid(), targets.balancer.pid()};
  }
  throw std::logic_error("no such storage");
}

struct CpuTimes {
  double servers = 0;
  double database = 0;
  double balancer = 0;
};

CpuTimes cpuTimesOf(const CaseProcesses& processes) {
  CpuTimes times;
  for (const pid_t server : processes.servers) times.servers += cpuSecondsWithChildren(server);
  if (processes.database) times.database = cpuSecondsWithChildren(*processes.database);
  if (processes.balancer) times.balancer = cpuSecondsWithChildren(*processes.balancer);
  return times;
}

void measureRun(benchmark::State& state, Targets& targets, const Settings& settings, Storage storage,
                const StateRequest& request) {
  const int port = storage == Storage::Sqlite     ? targets.sqlite.port()
                   : storage == Storage::Postgres ? targets.single.port()
                                                  : targets.balancer.port();
  const CaseProcesses processes = processesOf(targets, storage);
  std::this_thread::sleep_for(SETTLE);
  const CpuTimes before = cpuTimesOf(processes);
  const WrkResult run = runWrk({.program = targets.wrk,
                                .folder = targets.folder.path() / "wrk",
                                .port = port,
                                .method = request.method,
                                .path = request.path,
                                .body = request.method == "POST" ? targets.builds : "",
                                .tokens = storage == Storage::Sqlite ? targets.sqlitePlayers : targets.postgresPlayers,
                                .connections = settings.connections,
                                .seconds = settings.loadSeconds,
                                .cpus = targets.cpus.load});
  const CpuTimes after = cpuTimesOf(processes);
  state.SetIterationTime(run.seconds);
  if (run.requests == 0) throw std::runtime_error("no request was answered in " + std::to_string(run.seconds) + " s");
  if (run.badStatus > 0) {
    throw std::runtime_error(std::to_string(run.badStatus) + " of " + std::to_string(run.requests) +
                             " answers were not 2xx or 3xx");
  }
  const double requests = static_cast<double>(run.requests);
  const double rate = requests / run.seconds;
  state.counters["req_per_s"] = rate;
  state.counters["p50_us"] = run.p50Microseconds;
  state.counters["p99_us"] = run.p99Microseconds;
  state.counters["socket_errors"] = static_cast<double>(run.socketErrors);
  state.counters["server_cpu_us_per_req"] = (after.servers - before.servers) * 1e6 / requests;
  if (processes.database)
    state.counters["database_cpu_us_per_req"] = (after.database - before.database) * 1e6 / requests;
  if (processes.balancer)
    state.counters["balancer_cpu_us_per_req"] = (after.balancer - before.balancer) * 1e6 / requests;
  if (storage == Storage::Sqlite) {
    sqliteRates[request.name] = rate;
  } else if (const auto sqlite = sqliteRates.find(request.name); sqlite != sqliteRates.end() && sqlite->second > 0) {
    state.counters["pct_of_sqlite"] = 100 * rate / sqlite->second;
  }
}

void registerCases(Targets& targets, const Settings& settings) {
  const std::pair<Storage, const char*> storages[] = {{Storage::Sqlite, "sqlite"},
                                                      {Storage::Postgres, "postgresql"},
                                                      {Storage::TwoProcesses, "postgresql-2-processes"}};
  for (const StateRequest& request : STATE_REQUESTS) {
    for (const auto& [storage, storageName] : storages) {
      const std::string name =
          request.name + "/" + storageName + "/connections:" + std::to_string(settings.connections);
      registerOneRunCase(name, [&targets, &settings, storage, &request](benchmark::State& state) {
        measureRun(state, targets, settings, storage, request);
      });
    }
  }
}

void describe(const Targets& targets, const Settings& settings) {
  benchmark::AddCustomContext("server_cpus",
                              cpuListText(targets.cpus.firstServer) + " and " + cpuListText(targets.cpus.secondServer));
  benchmark::AddCustomContext("database_cpus", cpuListText(targets.cpus.database));
  benchmark::AddCustomContext("balancer_cpus", cpuListText(targets.cpus.balancer));
  benchmark::AddCustomContext("wrk_cpus", cpuListText(targets.cpus.load));
  benchmark::AddCustomContext("players", std::to_string(settings.players));
  benchmark::AddCustomContext(
      "server_workers", settings.serverWorkers > 0 ? std::to_string(settings.serverWorkers) : "the server's default");
  benchmark::AddCustomContext("load_seconds", std::to_string(settings.loadSeconds));
}

}  // namespace

int main(int argc, char** argv) {
  Settings settings;
  return runLoadBenchmark(
      "storage_load_bench", argc, argv,
      [&settings](int& count, char** arguments) { settings = takeSettings(count, arguments); },
      [&settings] {
        auto targets = std::make_shared<Targets>(settings);
        describe(*targets, settings);
        registerCases(*targets, settings);
        return StartedPrograms{targets, targets->cpus.load};
      });
}
