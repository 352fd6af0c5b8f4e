/*
 * Runs the real game server as a child process for tests and connects the client code to it.
 * Starting spawns the program on a data folder, waits until its log names the address it listens
 * on, then reads the key file it wrote; stopping ends the process and waits for it. The log file
 * is the shared channel: start-up, error messages and request counts are all read from it. Login
 * points the client at this server through environment variables, posts the credentials and runs
 * engine frames until an answer arrives.
 */
#include "GameServer.h"

#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <signal.h>
#include <spawn.h>
#include <sstream>
#include <stdexcept>
#include <sys/wait.h>
#include <thread>
#include <vector>

#include "engine/core/Engine.h"
#include "model/Auth.h"
#include "net/Repository.h"
#include "net/WsUtil.h"

// POSIX leaves it to the program to declare this. It hands the test's own environment on to the
// server.
extern char** environ;

namespace testsupport {
namespace {

const std::filesystem::path PROGRAM = GLOOMWARD_SERVER_PROGRAM;
const std::filesystem::path CONTENT = GLOOMWARD_SERVER_CONTENT;
constexpr std::string_view LISTENING = "Listening on ";
constexpr auto START_TIMEOUT = std::chrono::seconds(30);

// Gives an empty string when the file can't be opened. Callers count on that: the log may not
// exist yet, and an empty key is how a missing key file is noticed.
std::string readFile(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The URL after "Listening on ", once the whole line is there.
std::optional<std::string> listeningUrl(const std::string& output) {
  const auto at = output.find(LISTENING);
  if (at == std::string::npos) return std::nullopt;
  const auto start = at + LISTENING.size();
  const auto end = output.find_first_of(" \r\n", start);
  // No space or line end after the address means the line is still being written; a cut-off
  // address would be wrong, so the caller has to look again.
  if (end == std::string::npos) return std::nullopt;
  return output.substr(start, end - start);
}

}  // namespace

GameServer::GameServer(const std::vector<std::string>& extraArgs) { start(extraArgs); }

// Keeps the data folder, so accounts and the log carry over. The address is read afresh, and a
// client that should follow needs pointClientHere or login again.
void GameServer::restart(const std::vector<std::string>& extraArgs) {
  stop();
  start(extraArgs);
}

void GameServer::start(const std::vector<std::string>& extraArgs) {
  std::vector<std::string> args{PROGRAM.string(), "--data", data_.path().string(), "--content", CONTENT.string(),
                                "--port",         "0"};
  args.insert(args.end(), extraArgs.begin(), extraArgs.end());
  std::vector<char*> argv;
  // These pointers lead into the strings of args, so args must not change from here until the
  // process has been spawned. The null at the end marks where the list stops.
  for (auto& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);

  // The output goes to a file, so a chatty server never blocks on a full pipe.
  const auto log = data_.path() / "server.log";
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // Appended to, so what a restarted server logged before stays countable.
  posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
  // Sends errors to the same file as normal output. It must come after the open above, or it would
  // copy the old output.
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  const int started = posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // posix_spawn returns the error number itself. Setting pid_ to -1 keeps stop from signalling a
  // process that never began.
  if (started != 0) {
    pid_ = -1;
    throw std::runtime_error("Cannot start " + PROGRAM.string() + "; build the target gloomward-server first.");
  }

  const auto deadline = std::chrono::steady_clock::now() + START_TIMEOUT;
  const std::size_t earlier = output().size();
  for (;;) {
    const std::string text = output().substr(earlier);
    if (auto url = listeningUrl(text)) {
      url_ = *url;
      break;
    }
    int status = 0;
    // With WNOHANG this returns 0 while the server runs and its id once it has ended. That call
    // also reaps it, so the id is dropped at once, as the system may give it to another process.
    if (waitpid(pid_, &status, WNOHANG) == pid_) {
      pid_ = -1;
      throw std::runtime_error("gloomward-server stopped before it listened:\n" + text);
    }
    if (std::chrono::steady_clock::now() > deadline)
      throw std::runtime_error("gloomward-server printed no \"Listening on\" line within 30 s:\n" + text);
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }

  pinnedKey_ = readFile(data_.path() / "server-key.pub.b64");
  // The key goes to the client through an environment variable, so the line breaks of the file are
  // taken out.
  std::erase_if(pinnedKey_, [](char c) { return c == '\n' || c == '\r'; });
  if (pinnedKey_.empty()) throw std::runtime_error("gloomward-server listens but wrote no server-key.pub.b64");
}

GameServer::~GameServer() { stop(); }

void GameServer::stop() {
  // Makes a second stop harmless, and matters for kill as well: an id of 0 or -1 would signal a
  // whole group of processes.
  if (pid_ <= 0) return;
  kill(pid_, SIGTERM);
  int status = 0;
  // Waits for the server to end, so a restart doesn't put two servers on one data folder.
  waitpid(pid_, &status, 0);
  pid_ = -1;
}

std::filesystem::path GameServer::contentFolder() { return CONTENT; }

std::string GameServer::output() const { return readFile(data_.path() / "server.log"); }

int GameServer::requestCount(const std::string& method, const std::string& path) const {
  // The space at the end makes the path match in full: "GET /item " doesn't count a line that
  // begins "GET /items ". Lines from before a restart count too.
  const std::string start = method + " " + path + " ";
  auto count = [&] {
    std::istringstream lines(output());
    int n = 0;
    for (std::string line; std::getline(lines, line);)
      if (line.starts_with(start)) ++n;
    return n;
  };
  // The server writes its log out before an answer leaves only when no other request is being
  // answered, else within 50 ms, so a client may already hold an answer whose line is still to
  // come: count once the log has stood still for longer than that.
  int seen = count();
  // Six equal counts in a row, 15 ms apart, make 90 ms, well past the 50 ms. Any change starts the
  // six again, and after 50 rounds, about 750 ms, the latest count is returned as it is.
  for (int still = 0, rounds = 0; still < 6 && rounds < 50; ++rounds) {
    std::this_thread::sleep_for(std::chrono::milliseconds(15));
    int now = count();
    still = now == seen ? still + 1 : 0;
    seen = now;
  }
  return seen;
}

// Runs the server program once more as a command on the same data folder and waits for it to
// finish. A failure throws with the command's output.
void GameServer::addAccount(const std::string& email, const std::string& password,
                            const std::optional<NewCharacter>& character) const {
  std::vector<std::string> args{"--data", data_.path().string(), "--content", CONTENT.string(), "add-account", email,
                                password};
  if (character) args.insert(args.end(), {"--character", character->name, character->race, character->sex});
  const auto result = runProcess(PROGRAM, args);
  if (result.exitCode != 0)
    throw std::runtime_error("gloomward-server add-account " + email + " failed (exit code " +
                             std::to_string(result.exitCode) + "):\n" + result.output);
}

void GameServer::pointClientHere() const {
  setenv("GLOOMWARD_SERVER_URL", url_.c_str(), 1);
  setenv("GLOOMWARD_PINNED_KEY", pinnedKey_.c_str(), 1);
}

std::string GameServer::login(const std::string& email, const std::string& password, double seconds) const {
  pointClientHere();
  std::optional<std::string> token;
  // Doubles as the sign that the request failed: the text starts with "status", so it is never
  // empty once the failure callback has run.
  std::string refusal;
  gloomward::Repository<gloomward::AuthResponse>().Post(
      "/auth", gloomward::RequestAuth{email, password},
      [&token](gloomward::AuthResponse answer) { token = std::move(answer.jwt); },
      [&refusal](const gloomward::GameResponse& response) {
        refusal = "status " + std::to_string(response.responseCode) + ": " + response.text;
      });
  if (!runFramesUntil([&] { return token || !refusal.empty(); }, seconds))
    throw std::runtime_error("POST /auth for " + email + " got no answer from " + url_ + " within " +
                             std::to_string(seconds) + " s");
  if (!token) throw std::runtime_error("POST /auth for " + email + " was refused, " + refusal);
  gloomward::WsUtil::SetToken(*token);
  return *token;
}

// Returns true as soon as the condition holds, without running a frame if it already does. The
// condition is tested before the clock, so success in the last frame still counts. The limit is
// real time, while each frame advances the game by a fixed 1/60 s. An engine must exist before the
// call.
bool runFramesUntil(const std::function<bool()>& done, double seconds) {
  constexpr double FRAME = 1.0 / 60;
  engine::Engine& engine = engine::Engine::current();
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    engine.frame(FRAME);
    engine.idle(FRAME);
  }
  return true;
}

}  // namespace testsupport
