#include "GameServerUnderLoad.h"

#include <nlohmann/json.hpp>
#include <regex>
#include <stdexcept>
#include <thread>

#include "HttpsProbe.h"
#include "TextFiles.h"

namespace gloomward::bench {
namespace {

constexpr const char* EMAIL = "load-bench@example.com";
// A throwaway account in a temporary data folder.
constexpr const char* PASSWORD = "load-bench-password";
constexpr auto START_LIMIT = std::chrono::seconds(30);

}  // namespace

GameServerUnderLoad::GameServerUnderLoad(const std::filesystem::path& program, const std::filesystem::path& folder,
                                         const CpuList& cpus)
    : data_(folder / "data"), log_(folder / "gloomward-server.log") {
  ChildProcess addAccount({program.string(), "--data", data_.string(), "add-account", EMAIL, PASSWORD, "--character",
                           "Bench", "human", "m"},
                          cpus, log_);
  if (addAccount.waitFor(std::chrono::seconds(60)) != 0) {
    throw std::runtime_error("gloomward-server add-account failed:\n" + readText(log_));
  }

  // Every wrk connection comes from 127.0.0.1: one client address holds them all.
  process_ =
      std::make_unique<ChildProcess>(std::vector<std::string>{program.string(), "--data", data_.string(), "--port", "0",
                                                              "--connections-per-address", "4000"},
                                     cpus, log_);
  const std::regex listening(R"(Listening on https://127\.0\.0\.1:(\d+))");
  const auto deadline = std::chrono::steady_clock::now() + START_LIMIT;
  std::smatch match;
  std::string text;
  while (!std::regex_search(text = readText(log_), match, listening)) {
    if (!process_->running()) throw std::runtime_error("gloomward-server stopped before it listened:\n" + text);
    if (std::chrono::steady_clock::now() > deadline) {
      throw std::runtime_error("gloomward-server printed no \"Listening on\" line within 30 s:\n" + text);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  port_ = std::stoi(match[1]);

  const nlohmann::json login = {{"email", EMAIL}, {"password", PASSWORD}};
  const HttpsAnswer answer = httpsRequest(port_, "/auth", certificate(), {}, login.dump());
  const auto reply = nlohmann::json::parse(answer.body, nullptr, false);
  if (answer.status != 200 || !reply.is_object() || !reply.contains("jwt") || !reply["jwt"].is_string()) {
    throw std::runtime_error("POST /auth was refused (status " + std::to_string(answer.status) + "): " + answer.body);
  }
  token_ = reply["jwt"].get<std::string>();
}

}  // namespace gloomward::bench
