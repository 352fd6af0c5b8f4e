// gloomward-server under load beside nginx serving the same bytes, in one run: wrk at 100 and
// 1,000 connections on GET "/time" and on GET "/chars" with a login token. Targets: "/time" at
// least 0.8 of nginx's requests per second at both connection counts (pct_of_nginx >= 80), and
// "/chars" at least 0.5 of the server's own "/time" (pct_of_time >= 50).
//
// Fair by construction: nginx answers with the game server's certificate and key, TLS 1.2 and
// 1.3, the body and Content-Type the server gave ("/time" captured at start, so the same
// length), keeps connections as the server does (5 s idle, 1000 requests) and logs every
// request. Both run on the same CPUs, pinned before their first instruction, nginx with one
// worker per CPU (the server's count of workers when it sizes them by its affinity); wrk runs
// on CPUs of its own, one thread each, so it never takes the servers' time.
//
// Each case is one wrk run. Counters: req_per_s; p50_us, p99_us (latency of the answered
// requests, wrk's histogram); cpu_us_per_req (user + system time of the server process, or of
// nginx's master and workers, over the run, per answered request: TLS handshakes included);
// cpu_busy_pct (that time against all the pinned CPUs: under 100 the target waits on something
// other than CPU, or other programs took the CPUs); socket_errors (connect, read, write, and
// answers later than 2 s; wrk does not count requests still unanswered at the end);
// fresh_client_ms (below). The server's cases add pct_of_nginx and cpu_pct_of_nginx (against
// nginx's case of the same path and connection count) and "/chars" pct_of_time (against the
// server's "/time"), when those cases ran before. On a busy machine, add
// --benchmark_repetitions=3 --benchmark_enable_random_interleaving=true and read the medians.
//
// Flags besides Google Benchmark's: --load_seconds=N (each run, default 5), --server_cores=N
// (CPUs for the servers, default 2), --load_cores=N (CPUs for wrk, default 4). Needs nginx and
// wrk (scripts/install-deps). Everything runs in a temporary folder, removed at the end; nothing
// is left running, however the benchmark ends.
#include <benchmark/benchmark.h>
#include <cstring>
#include <future>
#include <map>
#include <stdexcept>
#include <string>
#include <thread>

#include "server_load/GameServerUnderLoad.h"
#include "server_load/HttpsProbe.h"
#include "server_load/LoadBenchmarkMain.h"
#include "server_load/LoadFlags.h"
#include "server_load/LoadFolder.h"
#include "server_load/NginxMirror.h"
#include "server_load/ProcessCpu.h"
#include "server_load/WrkRun.h"

namespace {

using namespace gloomward::bench;

constexpr int CONNECTION_COUNTS[] = {100, 1000};
// The last run's connections wind down before the next one is measured.
constexpr auto SETTLE = std::chrono::seconds(1);

struct Settings {
  int loadSeconds = 5;
  int serverCores = 2;
  int loadCores = 4;
};

Settings takeSettings(int& argc, char** argv) {
  Settings settings;
  takeWholeNumberFlags(argc, argv,
                       {{"--load_seconds=", &settings.loadSeconds},
                        {"--server_cores=", &settings.serverCores},
                        {"--load_cores=", &settings.loadCores}});
  return settings;
}

HttpsAnswer capture(int port, const std::string& path, const std::filesystem::path& certificate,
                    const std::vector<std::string>& headers = {}) {
  HttpsAnswer answer = httpsRequest(port, path, certificate, headers);
  if (answer.status != 200) {
    throw std::runtime_error("GET " + path + " answered " + std::to_string(answer.status) + ": " + answer.body);
  }
  return answer;
}

std::vector<MirroredAnswer> serverAnswers(const GameServerUnderLoad& server, const std::string& token) {
  const HttpsAnswer time = capture(server.port(), "/time", server.certificate());
  const HttpsAnswer chars = capture(server.port(), "/chars", server.certificate(), {"jwt: " + token});
  return {{"/time", time.contentType, time.body}, {"/chars", chars.contentType, chars.body}};
}

// nginx's answers are the server's, "/time" being another moment of the same length.
void checkMirror(const GameServerUnderLoad& server, const std::string& token, const NginxMirror& nginx) {
  const auto expected = serverAnswers(server, token);
  for (const auto& answer : expected) {
    const HttpsAnswer mirrored = capture(nginx.port(), answer.path, server.certificate());
    const bool same =
        mirrored.contentType == answer.contentType &&
        (answer.path == "/time" ? mirrored.body.size() == answer.body.size() : mirrored.body == answer.body);
    if (!same) {
      throw std::runtime_error("nginx answers GET " + answer.path + " with " + mirrored.contentType + " \"" +
                               mirrored.body + "\", the server with " + answer.contentType + " \"" + answer.body +
                               "\"");
    }
  }
}

// Everything the runs need, started once: the server, nginx mirroring it, and where wrk is.
struct Targets {
  explicit Targets(const Settings& settings)
      : cpus(splitCpus(settings.serverCores, settings.loadCores)),
        wrk(findProgram("wrk", "wrk")),
        setup{.program = GLOOMWARD_SERVER_PROGRAM,
              .data = folder.path() / "data",
              .log = folder.path() / "gloomward-server.log",
              .database = std::nullopt,
              .cpus = cpus.servers,
              .workers = std::nullopt,
              .proxyProtocolFrom = std::nullopt},
        server(setup),
        token(loggedInPlayers(setup, server, 1).front()),
        nginx(NginxSetup{.program = findProgram("nginx", "nginx-light"),
                         .folder = folder.path() / "nginx",
                         .certificate = server.certificate(),
                         .privateKey = server.privateKey(),
                         .answers = serverAnswers(server, token),
                         .workers = cpus.servers.size(),
                         .maxConnections = CONNECTION_COUNTS[std::size(CONNECTION_COUNTS) - 1],
                         .cpus = cpus.servers}) {
    checkMirror(server, token, nginx);
    std::filesystem::create_directories(folder.path() / "wrk");
  }

  LoadFolder folder;
  CpuSplit cpus;
  std::filesystem::path wrk;
  GameServerSetup setup;
  GameServerUnderLoad server;
  std::string token;
  NginxMirror nginx;
};

enum class Target { Server, Nginx };

struct Figures {
  double requestsPerSecond = 0;
  double cpuMicrosecondsPerRequest = 0;
};

// Figures of the cases run so far, by target, path and connection count.
using RunKey = std::tuple<Target, std::string, int>;
std::map<RunKey, Figures> finished;

void addPercentOf(benchmark::State& state, const char* name, double part, double whole) {
  if (whole > 0) state.counters[name] = 100 * part / whole;
}

void compare(benchmark::State& state, const std::string& path, int connections, const Figures& figures) {
  if (const auto nginx = finished.find({Target::Nginx, path, connections}); nginx != finished.end()) {
    addPercentOf(state, "pct_of_nginx", figures.requestsPerSecond, nginx->second.requestsPerSecond);
    addPercentOf(state, "cpu_pct_of_nginx", figures.cpuMicrosecondsPerRequest, nginx->second.cpuMicrosecondsPerRequest);
  }
  if (path == "/time") return;
  if (const auto time = finished.find({Target::Server, "/time", connections}); time != finished.end()) {
    addPercentOf(state, "pct_of_time", figures.requestsPerSecond, time->second.requestsPerSecond);
  }
}

// A new client's wait for its answer while the load runs, TLS handshake included: what a player
// who opens the game then sees, and wrk cannot show (it keeps its connections). Asked halfway
// through the run; -1 when no answer came before the run ended.
std::future<double> askAsFreshClient(const std::filesystem::path& certificate, int port, const std::string& path,
                                     const std::string& token, int seconds) {
  std::vector<std::string> headers;
  if (!token.empty()) headers.push_back("jwt: " + token);
  return std::async(std::launch::async, [certificate, port, path, headers, seconds] {
    const std::chrono::milliseconds half(seconds * 500);
    std::this_thread::sleep_for(half);
    const auto start = std::chrono::steady_clock::now();
    try {
      if (httpsRequest(port, path, certificate, headers, std::nullopt, half).status != 200) return -1.0;
    } catch (const std::runtime_error&) {
      return -1.0;
    }
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  });
}

void measureRun(benchmark::State& state, Targets& targets, const Settings& settings, Target target,
                const std::string& path, int connections) {
  const pid_t pid = target == Target::Server ? targets.server.pid() : targets.nginx.pid();
  const int port = target == Target::Server ? targets.server.port() : targets.nginx.port();
  const std::string token = path == "/chars" ? targets.token : "";
  std::this_thread::sleep_for(SETTLE);
  const double cpuBefore = cpuSecondsWithChildren(pid);
  auto freshClient = askAsFreshClient(targets.server.certificate(), port, path, token, settings.loadSeconds);
  const WrkResult run = runWrk({.program = targets.wrk,
                                .folder = targets.folder.path() / "wrk",
                                .port = port,
                                .method = "GET",
                                .path = path,
                                .body = "",
                                .tokens = token.empty() ? std::vector<std::string>{} : std::vector{token},
                                .connections = connections,
                                .seconds = settings.loadSeconds,
                                .cpus = targets.cpus.load});
  const double cpuSeconds = cpuSecondsWithChildren(pid) - cpuBefore;
  state.SetIterationTime(run.seconds);
  if (run.requests == 0) throw std::runtime_error("no request was answered in " + std::to_string(run.seconds) + " s");
  if (run.badStatus > 0) {
    throw std::runtime_error(std::to_string(run.badStatus) + " of " + std::to_string(run.requests) +
                             " answers were not 2xx or 3xx");
  }
  const Figures figures{static_cast<double>(run.requests) / run.seconds,
                        cpuSeconds * 1e6 / static_cast<double>(run.requests)};
  state.counters["req_per_s"] = figures.requestsPerSecond;
  state.counters["p50_us"] = run.p50Microseconds;
  state.counters["p99_us"] = run.p99Microseconds;
  state.counters["cpu_us_per_req"] = figures.cpuMicrosecondsPerRequest;
  state.counters["cpu_busy_pct"] = 100 * cpuSeconds / (run.seconds * static_cast<double>(targets.cpus.servers.size()));
  state.counters["socket_errors"] = static_cast<double>(run.socketErrors);
  state.counters["fresh_client_ms"] = freshClient.get();
  if (target == Target::Server) compare(state, path, connections, figures);
  finished[{target, path, connections}] = figures;
}

void registerCases(Targets& targets, const Settings& settings) {
  for (const int connections : CONNECTION_COUNTS) {
    for (const std::string path : {"/time", "/chars"}) {
      for (const Target target : {Target::Nginx, Target::Server}) {
        const std::string name = path.substr(1) + "/" + (target == Target::Server ? "gloomward-server" : "nginx") +
                                 "/connections:" + std::to_string(connections);
        registerOneRunCase(name, [&targets, &settings, target, path, connections](benchmark::State& state) {
          measureRun(state, targets, settings, target, path, connections);
        });
      }
    }
  }
}

void describe(const Targets& targets, const Settings& settings) {
  benchmark::AddCustomContext("server_cpus", cpuListText(targets.cpus.servers));
  benchmark::AddCustomContext("nginx_workers", std::to_string(targets.cpus.servers.size()));
  benchmark::AddCustomContext("wrk_cpus", cpuListText(targets.cpus.load) +
                                              (targets.cpus.shared ? " (shared with the servers: too few CPUs)" : ""));
  benchmark::AddCustomContext("load_seconds", std::to_string(settings.loadSeconds));
}

}  // namespace

int main(int argc, char** argv) {
  Settings settings;
  return runLoadBenchmark(
      "server_load_bench", argc, argv,
      [&settings](int& count, char** arguments) { settings = takeSettings(count, arguments); },
      [&settings] {
        auto targets = std::make_shared<Targets>(settings);
        describe(*targets, settings);
        registerCases(*targets, settings);
        return StartedPrograms{targets, targets->cpus.load};
      });
}
