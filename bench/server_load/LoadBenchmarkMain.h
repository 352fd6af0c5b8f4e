#pragma once

#include <benchmark/benchmark.h>
#include <functional>
#include <memory>
#include <string>

#include "CpuSplit.h"

namespace gloomward::bench {

// What `start` leaves running for the cases, and the CPUs the benchmark's own threads keep to.
struct StartedPrograms {
  std::shared_ptr<void> programs;
  CpuList ownCpus;
};

// The frame of a load benchmark's main: the orphan guard before anything starts, the
// benchmark's own flags taken by `takeFlags` and then Google Benchmark's, enough open files for
// 1,000 connections, libcurl, then `start` (starting the programs and registering the cases),
// the run, and the end, with nothing left running however it ends. Its exit code; a failure is
// printed after `program`'s name.
int runLoadBenchmark(const std::string& program, int argc, char** argv,
                     const std::function<void(int&, char**)>& takeFlags, const std::function<StartedPrograms()>& start);

// A case of one timed run (manual time, in seconds); what `measure` throws is the case's error.
void registerOneRunCase(const std::string& name, const std::function<void(benchmark::State&)>& measure);

}  // namespace gloomward::bench
