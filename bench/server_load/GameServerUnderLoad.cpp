/*
 * Runs the game server as a child process and logs players into it. The constructor lets the
 * server choose its port and learns the number by polling the log the child writes to.
 * loggedInPlayers() needs that running server: for each player it runs the same program once more
 * to add the account, then asks the server for a token over HTTPS.
 */
#include "GameServerUnderLoad.h"

#include <nlohmann/json.hpp>
#include <regex>
#include <stdexcept>
#include <thread>

#include "HttpsProbe.h"
#include "TextFiles.h"

namespace gloomward::bench {
namespace {

// Throwaway accounts in a temporary data folder or database.
constexpr const char* PASSWORD = "load-bench-password";
constexpr auto START_LIMIT = std::chrono::seconds(30);

// The data folder and database go before the rest, so the server and the add-account runs work on
// the same accounts.
std::vector<std::string> commandFor(const GameServerSetup& setup, const std::vector<std::string>& rest) {
  std::vector<std::string> command = {setup.program.string(), "--data", setup.data.string()};
  if (setup.database) command.insert(command.end(), {"--database", *setup.database});
  command.insert(command.end(), rest.begin(), rest.end());
  return command;
}

std::string emailOf(int player) { return "load-bench-" + std::to_string(player) + "@example.com"; }

}  // namespace

GameServerUnderLoad::GameServerUnderLoad(const GameServerSetup& setup) : data_(setup.data) {
  // Every wrk connection comes from 127.0.0.1: one client address holds them all.
  std::vector<std::string> serve = {"--port", "0", "--connections-per-address", "4000"};
  if (setup.workers) serve.insert(serve.end(), {"--workers", std::to_string(*setup.workers)});
  if (setup.proxyProtocolFrom) serve.insert(serve.end(), {"--proxy-protocol-from", *setup.proxyProtocolFrom});
  process_ = std::make_unique<ChildProcess>(commandFor(setup, serve), setup.cpus, setup.log);
  const std::regex listening(R"(Listening on https://127\.0\.0\.1:(\d+))");
  const auto deadline = std::chrono::steady_clock::now() + START_LIMIT;
  std::smatch match;
  std::string text;
  // The match points into `text`, so the string has to outlive it unchanged until the port is read
  // below. The first match wins and the child appends, so the log must not hold a listening line
  // from an earlier server.
  while (!std::regex_search(text = readText(setup.log), match, listening)) {
    // A throw from here on destroys process_, which is already built, and so stops the server.
    if (!process_->running()) throw std::runtime_error("gloomward-server stopped before it listened:\n" + text);
    if (std::chrono::steady_clock::now() > deadline) {
      throw std::runtime_error("gloomward-server printed no \"Listening on\" line within 30 s:\n" + text);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  port_ = std::stoi(match[1]);
}

std::vector<std::string> loggedInPlayers(const GameServerSetup& setup, const GameServerUnderLoad& server, int count) {
  std::vector<std::string> tokens;
  for (int player = 1; player <= count; ++player) {
    const std::string email = emailOf(player);
    ChildProcess addAccount(commandFor(setup, {"add-account", email, PASSWORD, "--character",
                                               "Bench" + std::to_string(player), "human", "m"}),
                            setup.cpus, setup.log);
    // An empty optional also differs from 0, so running past 60 s counts as a failure just like a
    // nonzero exit code; leaving the scope then stops the command.
    if (addAccount.waitFor(std::chrono::seconds(60)) != 0) {
      throw std::runtime_error("gloomward-server add-account " + email + " failed:\n" + readText(setup.log));
    }
    const nlohmann::json login = {{"email", email}, {"password", PASSWORD}};
    const HttpsAnswer answer = httpsRequest(server.port(), "/auth", server.certificate(), {}, login.dump());
    // With exceptions turned off, a body that is not JSON gives a discarded value. It fails
    // is_object() below, so the error can still show the status and the body.
    const auto reply = nlohmann::json::parse(answer.body, nullptr, false);
    if (answer.status != 200 || !reply.is_object() || !reply.contains("jwt") || !reply["jwt"].is_string()) {
      throw std::runtime_error("POST /auth for " + email + " was refused (status " + std::to_string(answer.status) +
                               "): " + answer.body);
    }
    tokens.push_back(reply["jwt"].get<std::string>());
  }
  return tokens;
}

}  // namespace gloomward::bench
