/*
 * Runs nginx in front of the game servers and returns from the constructor only once a request has
 * made it through. The constructor picks a port, fills the marks of the configuration template,
 * writes the result into the setup's folder and starts nginx on it. It then polls "/time" through
 * nginx until a server's 200 comes back, nginx exits or the time limit passes.
 */
#include "PassThroughBalancer.h"

#include <stdexcept>
#include <thread>

#include "FreePort.h"
#include "HttpsProbe.h"
#include "TextFiles.h"

namespace gloomward::bench {
namespace {

constexpr auto START_LIMIT = std::chrono::seconds(10);

void replaceAll(std::string& text, const std::string& mark, const std::string& value) {
  // The search goes on behind the inserted value, so a value that contains the mark cannot loop
  // forever.
  for (size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + value.size())) {
    text.replace(at, mark.size(), value);
  }
}

// The same filling-in as deploy/try-locally's.
std::string configuration(const BalancerSetup& setup, int port) {
  std::string text = readText(setup.configuration);
  if (text.find("@SERVERS@") == std::string::npos) {
    throw std::runtime_error(setup.configuration.string() + " has no @SERVERS@ line to fill in");
  }
  std::string servers;
  for (const int server : setup.serverPorts) {
    // With these limits one failed attempt makes nginx leave that server out for 10 s.
    servers += "    server 127.0.0.1:" + std::to_string(server) + " max_fails=1 fail_timeout=10s;\n";
  }
  replaceAll(text, "@SERVERS@\n", servers);
  replaceAll(text, "@RUN@", setup.folder.string());
  replaceAll(text, "@LISTEN@", "127.0.0.1:" + std::to_string(port));
  return text;
}

}  // namespace

PassThroughBalancer::PassThroughBalancer(const BalancerSetup& setup) : port_(freeLoopbackPort()) {
  std::filesystem::create_directories(setup.folder);
  const auto config = setup.folder / "nginx.conf";
  writeText(config, configuration(setup, port_));
  const auto errorLog = setup.folder / "nginx-error.log";
  // "daemon off;" keeps the master in the foreground, so the child started here stays the master
  // that pid() reports.
  process_ = std::make_unique<ChildProcess>(
      std::vector<std::string>{setup.program.string(), "-p", setup.folder.string(), "-c", config.string(), "-e",
                               errorLog.string(), "-g", "daemon off;"},
      setup.cpus, setup.folder / "nginx.out");

  const auto deadline = std::chrono::steady_clock::now() + START_LIMIT;
  for (;;) {
    if (!process_->running()) throw std::runtime_error("nginx stopped at start:\n" + readText(errorLog));
    try {
      // A refused connection throws and another status falls through; both just mean another try
      // after the pause.
      if (httpsRequest(port_, "/time", setup.certificate).status == 200) return;
    } catch (const std::runtime_error&) {
    }
    if (std::chrono::steady_clock::now() > deadline) {
      throw std::runtime_error("nginx passed no answer of the servers on within 10 s:\n" + readText(errorLog));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

}  // namespace gloomward::bench
