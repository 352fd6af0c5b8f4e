#pragma once

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <variant>

#include "model/Json.h"
#include "server/game/NewCharacter.h"

namespace gloomward::server {

// Settings shared by every command.
struct CommonOptions {
  std::filesystem::path dataFolder;                                     // --data DIR (required)
  std::filesystem::path contentFolder = GLOOMWARD_DEFAULT_CONTENT_DIR;  // --content DIR
  std::filesystem::path scriptsFolder = GLOOMWARD_DEFAULT_SCRIPTS_DIR;  // --scripts DIR: the battle scripts
  // --database URL: overrides the settings file's "database" (a postgresql:// URL)
  std::optional<std::string> database;
};

// Serve HTTPS until stopped.
struct ServeCommand {
  CommonOptions common;
  int port = 8443;                        // --port PORT; 0 picks a free one
  std::string appVersion = "2020.03.14";  // --app-version: the client version "/params" names
  // Settings given as flags, keyed as in settings.json, which they override: --listen ADDRESS, --maintenance,
  // --smtp HOST:PORT, --mail-from ADDRESS, --code-validity-seconds N,
  // --code-requests-per-address N, --code-requests-per-client N, --code-request-window-seconds N,
  // --clock-offset-ms N, --header-bytes N, --header-count N, --body-bytes N, --head-seconds N,
  // --keep-alive-seconds N, --connections-per-address N, --connections N,
  // --database-timeout-seconds N, --workers N, --proxy-protocol-from ADDRESS[,ADDRESS...].
  Json settings = Json::object();
};

// add-account EMAIL PASSWORD [--character NAME RACE SEX]; PASSWORD "-" reads it from stdin.
struct AddAccountCommand {
  CommonOptions common;
  std::string email;
  std::string password;
  std::optional<NewCharacterRequest> character;
};

// remove-account EMAIL
struct RemoveAccountCommand {
  CommonOptions common;
  std::string email;
};

// logout-everywhere EMAIL
struct LogoutEverywhereCommand {
  CommonOptions common;
  std::string email;
};

using Command = std::variant<ServeCommand, AddAccountCommand, RemoveAccountCommand, LogoutEverywhereCommand>;

// A command line that does not fit; its message says what was expected.
class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

Command parseCommandLine(int argc, const char* const* argv);

std::string usageText();

}  // namespace gloomward::server
