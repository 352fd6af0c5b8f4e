/*
 * Carries a load benchmark from its flags to its clean-up and registers cases that run once. The
 * guard is started before any program, because each program and folder announces itself to it, and
 * is ended last. Exceptions from the steps in between are printed and become exit status 1.
 */
#include "LoadBenchmarkMain.h"

#include <curl/curl.h>
#include <iostream>
#include <stdexcept>

#include "LoadFlags.h"
#include "OrphanGuard.h"

namespace gloomward::bench {
namespace {

// Per process: one file a connection and room for the rest (logs, database, libraries).
constexpr unsigned long OPEN_FILES = 4096;

}  // namespace

int runLoadBenchmark(const std::string& program, int argc, char** argv,
                     const std::function<void(int&, char**)>& takeFlags,
                     const std::function<StartedPrograms()>& start) {
  try {
    startOrphanGuard();
  } catch (const std::exception& error) {
    std::cerr << program << ": " << error.what() << "\n";
    return 1;
  }
  int status = 0;
  try {
    // These flags must leave argv first, or the check for unrecognized arguments would reject
    // them.
    takeFlags(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) throw std::runtime_error("unknown flags");
    // Children inherit the limit, so it has to be raised before start() launches them.
    raiseOpenFilesLimit(OPEN_FILES);
    if (curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) throw std::runtime_error("libcurl could not start");
    // Lives until the end of this block, so its hold on the programs is dropped while the guard
    // still listens.
    const StartedPrograms started = start();
    // The benchmark's own threads (probes, the clock) stay off the measured programs' CPUs.
    const cpu_set_t own = cpuSet(started.ownCpus);
    ::sched_setaffinity(0, sizeof own, &own);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
  } catch (const std::exception& error) {
    std::cerr << program << ": " << error.what() << "\n";
    status = 1;
  }
  endOrphanGuard();
  return status;
}

// The case runs long after this returns, so the lambda keeps its own copy of `measure`. With
// manual time, `measure` has to report the seconds itself through SetIterationTime().
void registerOneRunCase(const std::string& name, const std::function<void(benchmark::State&)>& measure) {
  benchmark::RegisterBenchmark(name.c_str(),
                               [measure](benchmark::State& state) {
                                 for (auto _ : state) {
                                   try {
                                     measure(state);
                                   } catch (const std::exception& error) {
                                     state.SkipWithError(error.what());
                                   }
                                 }
                               })
      ->Iterations(1)
      ->UseManualTime()
      ->Unit(benchmark::kSecond);
}

}  // namespace gloomward::bench
