#pragma once

#include <atomic>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "GameServer.h"
#include "Process.h"

// One player's device for end-to-end runs: its config folder, its scripts and the code file a
// watcher fills from the server's outbox as mails arrive.
class Device {
 public:
  explicit Device(const testsupport::GameServer& server);
  ~Device();

  // Launches the client with `lines` as its script. `env` adds to the device's environment
  // (server address, pinned key, config folder). With `withKeyring` the device password goes
  // to the secret service of the session the tests run in; otherwise it stays in memory.
  // `args` go to the command line too (e.g. {"--size", "1280x720"}).
  testsupport::ProcessResult launch(const std::vector<std::string>& lines, bool headless = true,
                                    const std::map<std::string, std::string>& env = {}, bool withKeyring = false,
                                    const std::vector<std::string>& args = {});

  const std::filesystem::path& codeFile() const { return codeFile_; }
  const std::filesystem::path& configFolder() const { return config_.path(); }
  // The codes the watcher read from the outbox so far.
  std::vector<std::string> codes() const;

 private:
  void watchOutbox(std::set<std::filesystem::path> seen);

  const testsupport::GameServer& server_;
  testsupport::TempFolder config_{"gloomward-device"};
  std::filesystem::path codeFile_;
  std::atomic<bool> stop_{false};
  std::thread watcher_;
  int scripts_ = 0;
};

// The script lines of a login by e-mail with the mailed code, ending on the home screen once
// it finished loading.
std::vector<std::string> loginLines(const Device& device, const std::string& email);
// The script lines that choose Portuguese in the settings and wait for the home screen to load
// again in it.
std::vector<std::string> portugueseLines();

// Whether a text looks like it holds a secret: a login token ("eyJ..." JSON Web Token) or a
// Base64 run of 40 characters or more (a device password is 44).
bool looksLikeASecret(const std::string& text, std::string* found = nullptr);
