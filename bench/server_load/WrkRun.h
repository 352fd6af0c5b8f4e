#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "CpuSplit.h"

namespace gloomward::bench {

struct WrkRequest {
  std::filesystem::path program;
  // Where its script and output go; the script holds the tokens, so owner-only.
  std::filesystem::path folder;
  int port = 0;
  std::string method = "GET";
  std::string path;
  std::string body;  // sent as JSON when not empty
  // Sent as header "jwt", each request the next one of the list: one player a token.
  std::vector<std::string> tokens;
  int connections = 100;
  int seconds = 5;  // wrk takes whole seconds
  // One wrk thread per CPU.
  CpuList cpus;
};

struct WrkResult {
  long long requests = 0;  // answered in the run
  double seconds = 0;      // how long the run took, as wrk measured it
  double p50Microseconds = 0;
  double p99Microseconds = 0;
  long long socketErrors = 0;  // connect, read, write and timeouts (no answer within 2 s)
  long long badStatus = 0;     // answers other than 2xx and 3xx
};

// One run of wrk over HTTPS against 127.0.0.1; the latencies are wrk's own histogram, read
// exactly in its done() hook rather than parsed from the rounded --latency table. Throws with
// wrk's output when it fails or runs more than 60 s past its duration.
WrkResult runWrk(const WrkRequest& request);

}  // namespace gloomward::bench
