/*
 * Runs the client as a separate process on a written script while a thread hands it the login
 * codes the server mails. The thread polls the outbox folder and puts each new code into
 * codeFile_; loginLines() makes the script type that file's content, so the two sides meet only
 * through the file. A Device has to exist before its login mail is sent, because mail already
 * there is skipped.
 */
#include "LoginRoad.h"

#include <chrono>
#include <fstream>
#include <mutex>
#include <regex>
#include <set>
#include <sstream>

namespace {

std::mutex codesLock;
// Shared by all devices of the process and not cleared between them; codesLock guards it because
// watcher threads append while codes() copies.
std::vector<std::string> readCodes;

std::string readFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

Device::Device(const testsupport::GameServer& server) : server_(server), codeFile_(config_.path() / "code.txt") {
  // Mail already in the outbox went to an earlier device of the same server: its code is stale.
  std::set<std::filesystem::path> earlier;
  std::error_code ec;
  for (auto& entry : std::filesystem::directory_iterator(server_.dataFolder() / "outbox", ec))
    earlier.insert(entry.path());
  watcher_ = std::thread([this, earlier = std::move(earlier)] { watchOutbox(earlier); });
}

// The watcher must end before the members go: it writes into the folder of config_, and destroying
// a joinable std::thread terminates the program.
Device::~Device() {
  stop_ = true;
  watcher_.join();
}

void Device::watchOutbox(std::set<std::filesystem::path> seen) {
  // Six digits alone on their line: a line holding just 123456 matches, a seven-digit number or
  // digits within a sentence do not.
  const std::regex code(R"(\n\s*(\d{6})\s*\r?\n)");
  while (!stop_) {
    std::error_code ec;
    for (auto& entry : std::filesystem::directory_iterator(server_.dataFolder() / "outbox", ec)) {
      if (entry.path().extension() != ".eml" || !seen.insert(entry.path()).second) continue;
      std::smatch match;
      std::string mail = readFile(entry.path());
      if (!std::regex_search(mail, match, code)) continue;
      {
        std::lock_guard guard(codesLock);
        readCodes.push_back(match[1]);
      }
      // Written aside and then renamed, so the client never reads a half-written code; the
      // temporary stream closes at the end of its statement, before the rename.
      std::filesystem::path temp = codeFile_;
      temp += ".tmp";
      std::ofstream(temp) << match[1] << "\n";
      std::filesystem::rename(temp, codeFile_);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
}

std::vector<std::string> Device::codes() const {
  std::lock_guard guard(codesLock);
  return readCodes;
}

testsupport::ProcessResult Device::launch(const std::vector<std::string>& lines, bool headless,
                                          const std::map<std::string, std::string>& env, bool withKeyring,
                                          const std::vector<std::string>& args) {
  std::filesystem::path script = config_.path() / ("launch" + std::to_string(++scripts_) + ".script");
  {
    std::ofstream out(script);
    for (auto& line : lines) out << line << "\n";
  }
  std::map<std::string, std::string> all{{"GLOOMWARD_SERVER_URL", server_.url()},
                                         {"GLOOMWARD_PINNED_KEY", server_.pinnedKey()},
                                         {"GLOOMWARD_CONFIG_DIR", config_.path().string()},
                                         {"GLOOMWARD_CREDENTIALS", withKeyring ? "secret-service" : "memory"},
                                         {"SDL_AUDIODRIVER", "dummy"},
                                         {"SDL_RENDER_DRIVER", "software"}};
  // Applied last, so a caller's value replaces the default of the same name.
  for (auto& [k, v] : env) all[k] = v;
  std::vector<std::string> line = args;
  if (headless) line.push_back("--headless");
  line.insert(line.end(), {"--script", script.string()});
  return testsupport::runProcess(GLOOMWARD_PROGRAM, line, all);
}

// Waits for Splash first: Home is still the scene when the language is chosen, so expecting Home
// alone could pass before the reload.
std::vector<std::string> portugueseLines() {
  return {"tap Canvas/sideMenu/btnConfig",
          "tap Canvas/settings/panel/panelPT",
          "tap Canvas/settings/panel/btnClose",
          "expect-scene Splash",
          "expect-scene Home",
          "expect-hidden Canvas/panelLoadingScreen"};
}

std::vector<std::string> loginLines(const Device& device, const std::string& email) {
  return {"expect-visible Canvas/panelLoginOrRegister", "tap Canvas/panelLoginOrRegister/btnLogin",
          "type Canvas/panelLoginEmail/emailLogin " + email, "tap Canvas/panelLoginEmail/btnSubmit",
          "expect-visible Canvas/panelVerificationCode",
          "type-file Canvas/panelVerificationCode/verificationCode " + device.codeFile().string(),
          "tap Canvas/panelVerificationCode/btnSubmit", "expect-scene Home", "expect-hidden Canvas/panelLoadingScreen",
          // the first quadrants of the map load under the waiting panel
          "expect-hidden Canvas/lock"};
}

// Sets found only on a match, to the first one. A Base64 run of 39 characters is not reported, one
// of 40 is; "/" counts as part of a run, so a long path of letters and slashes matches too.
bool looksLikeASecret(const std::string& text, std::string* found) {
  static const std::regex secret(R"(eyJ[A-Za-z0-9_-]{10,}|[A-Za-z0-9+/]{40,}={0,2})");
  std::smatch match;
  if (!std::regex_search(text, match, secret)) return false;
  if (found) *found = match[0];
  return true;
}
