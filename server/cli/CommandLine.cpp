/*
 * Turns the program's arguments into one of the four command structs, or throws UsageError. One
 * pass collects flags into the common and serving options and everything else into a list of
 * words, so flags may stand before or after the command name. Only then do the words pick the
 * command, and flags that don't belong to it are refused. Settings given as flags are stored under
 * their settings.json keys, to be laid over that file later.
 */
#include "server/cli/CommandLine.h"

#include <charconv>
#include <iostream>
#include <utility>
#include <vector>

#include "server/storage/DatabaseUrl.h"
#include "server/util/SplitText.h"

namespace gloomward::server {
namespace {

// Reads the arguments once from front to back. argv[0], the program's name, is skipped, so argc
// must be at least 1.
class Arguments {
 public:
  Arguments(int argc, const char* const* argv) : list_(argv + 1, argv + argc) {}

  bool empty() const { return next_ >= list_.size(); }
  // Hands out the next argument whatever it looks like, so "--clock-offset-ms -500" gets its
  // negative number. The text in what appears only in the error when nothing is left.
  std::string take(const std::string& what) {
    if (empty()) throw UsageError("Missing " + what + ".");
    return list_[next_++];
  }

 private:
  std::vector<std::string> list_;
  size_t next_ = 0;
};

int parsePort(const std::string& text) {
  int port = -1;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), port);
  // from_chars stops at the first character that doesn't fit, so end must have reached the end of
  // the text: "80x" is refused, as are empty text and "+80". 70000 parses as an int but fails the
  // upper bound.
  if (error != std::errc{} || end != text.data() + text.size() || port < 0 || port > 65535) {
    throw UsageError("--port takes a number from 0 to 65535, not \"" + text + "\".");
  }
  return port;
}

int64_t parseSettingNumber(const std::string& flag, const std::string& text) {
  int64_t number = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  // The whole text must be a number that fits 64 bits; negative numbers pass, and no range is
  // tested here.
  if (error != std::errc{} || end != text.data() + text.size()) {
    throw UsageError(flag + " takes a whole number, not \"" + text + "\".");
  }
  return number;
}

// The number flags and the settings.json keys they set.
const char* numberSettingKey(const std::string& flag) {
  // Built once, on the first call. A number flag added here is parsed without a new branch in
  // parseCommandLine.
  static const std::vector<std::pair<std::string, const char*>> flags = {
      {"--code-validity-seconds", "codeValiditySeconds"},
      {"--code-requests-per-address", "codeRequestsPerAddress"},
      {"--code-requests-per-client", "codeRequestsPerClient"},
      {"--code-request-window-seconds", "codeRequestWindowSeconds"},
      {"--clock-offset-ms", "clockOffsetMs"},
      {"--header-bytes", "headerBytes"},
      {"--header-count", "headerCount"},
      {"--body-bytes", "bodyBytes"},
      {"--head-seconds", "headSeconds"},
      {"--keep-alive-seconds", "keepAliveSeconds"},
      {"--connections-per-address", "connectionsPerAddress"},
      {"--connections", "connections"},
      {"--database-timeout-seconds", "databaseTimeoutSeconds"},
      {"--workers", "workers"},
  };
  for (const auto& [name, key] : flags) {
    if (name == flag) return key;
  }
  // Null sends parseCommandLine on to its next branch.
  return nullptr;
}

// "10.0.0.2,10.0.1.0/24" as the list settings.json holds.
Json commaSeparated(const std::string& text) {
  Json list = Json::array();
  for (const std::string_view part : splitAt(text, ',')) list.push_back(std::string(part));
  return list;
}

std::string readPasswordFromStdin() {
  std::string password;
  // Takes the first line without its line break. Closed or empty input leaves the password empty,
  // which runAddAccount refuses.
  std::getline(std::cin, password);
  return password;
}

}  // namespace

// Collects first and judges afterwards, because a flag can come before the command it belongs to.
// The flags portGiven and versionGiven record that an option was typed: "--port 8443" gives the
// same value as the default, yet must be refused outside serving.
Command parseCommandLine(int argc, const char* const* argv) {
  Arguments arguments(argc, argv);
  CommonOptions common;
  ServeCommand serve;
  std::vector<std::string> words;
  std::optional<NewCharacterRequest> character;
  bool portGiven = false;
  bool versionGiven = false;

  while (!arguments.empty()) {
    const std::string argument = arguments.take("an argument");
    if (argument == "--data") {
      common.dataFolder = arguments.take("the folder after --data");
    } else if (argument == "--content") {
      common.contentFolder = arguments.take("the folder after --content");
    } else if (argument == "--database") {
      common.database = arguments.take("the postgresql:// URL after --database");
      if (!isPostgresUrl(*common.database)) {
        // A database URL can hold a password, so it isn't echoed as typed.
        throw UsageError("--database takes a postgresql:// URL, not \"" + withoutPassword(*common.database) + "\".");
      }
    } else if (argument == "--scripts") {
      common.scriptsFolder = arguments.take("the folder after --scripts");
    } else if (argument == "--port") {
      serve.port = parsePort(arguments.take("the port after --port"));
      portGiven = true;
    } else if (argument == "--listen") {
      serve.settings["listen"] = arguments.take("the address after --listen");
    } else if (argument == "--proxy-protocol-from") {
      serve.settings["proxyProtocolFrom"] = commaSeparated(arguments.take("the addresses after --proxy-protocol-from"));
    } else if (argument == "--app-version") {
      serve.appVersion = arguments.take("the version after --app-version");
      versionGiven = true;
    } else if (argument == "--maintenance") {
      serve.settings["maintenance"] = true;
    } else if (argument == "--smtp") {
      serve.settings["smtp"] = arguments.take("HOST:PORT after --smtp");
    } else if (argument == "--mail-from") {
      serve.settings["mailFrom"] = arguments.take("the address after --mail-from");
    } else if (const char* key = numberSettingKey(argument)) {
      serve.settings[key] = parseSettingNumber(argument, arguments.take("the number after " + argument));
    } else if (argument == "--character") {
      // Braces evaluate their parts from left to right, so the three takes read NAME, RACE and SEX
      // in that order. The arguments of a plain function call would have no such guarantee.
      character = NewCharacterRequest{arguments.take("the NAME after --character"),
                                      arguments.take("the RACE after --character NAME"),
                                      arguments.take("the SEX after --character NAME RACE")};
    } else if (argument.starts_with("--")) {
      throw UsageError("Unknown option " + argument + ".");
    } else {
      // A lone "-" lands here too, as it doesn't start with "--". A password that does would count
      // as an option, so it has to be given through standard input.
      words.push_back(argument);
    }
  }
  if (common.dataFolder.empty()) throw UsageError("--data DIR is required.");

  // Without a command name the program serves.
  if (words.empty()) {
    if (character) throw UsageError("--character belongs to add-account.");
    // Copied only now, when every flag has been read.
    serve.common = common;
    return serve;
  }
  // Every other settings flag leaves a key in serve.settings, so one test covers them all.
  // --content, --scripts and --database are common options and pass.
  if (portGiven || versionGiven || !serve.settings.empty()) {
    throw UsageError("--port, --listen, --app-version and the settings flags belong to serving.");
  }
  const std::string& command = words[0];
  // The count includes the command name: add-account, EMAIL and PASSWORD make 3.
  if (command == "add-account" && words.size() == 3) {
    // Standard input is read only once the command is known to fit, so a wrong command line never
    // waits for typing.
    std::string password = words[2] == "-" ? readPasswordFromStdin() : words[2];
    return AddAccountCommand{common, words[1], std::move(password), character};
  }
  if (command == "remove-account" && words.size() == 2 && !character) {
    return RemoveAccountCommand{common, words[1]};
  }
  if (command == "logout-everywhere" && words.size() == 2 && !character) {
    return LogoutEverywhereCommand{common, words[1]};
  }
  // Reached by unknown names, wrong counts, and --character given to a command that takes none.
  throw UsageError("Unknown command \"" + command + "\" or wrong number of arguments.");
}

// Written by hand, so a flag added to the parser or to numberSettingKey needs its line here as
// well.
std::string usageText() {
  return "Usage:\n"
         "  gloomward-server --data DIR [--database URL] [--listen ADDRESS] [--port PORT]\n"
         "                   [--content DIR] [--scripts DIR] [--app-version VERSION]\n"
         "                   [--maintenance] [--smtp HOST:PORT] [--mail-from ADDRESS]\n"
         "                   [--code-validity-seconds N] [--code-requests-per-address N]\n"
         "                   [--code-requests-per-client N] [--code-request-window-seconds N]\n"
         "                   [--clock-offset-ms N] [--header-bytes N] [--header-count N]\n"
         "                   [--body-bytes N] [--head-seconds N] [--keep-alive-seconds N]\n"
         "                   [--connections-per-address N] [--connections N]\n"
         "                   [--database-timeout-seconds N] [--workers N]\n"
         "                   [--proxy-protocol-from ADDRESS[,ADDRESS...]]\n"
         "      Serves HTTPS on ADDRESS, an IPv4 or IPv6 address (127.0.0.1 by default; 0.0.0.0 or ::\n"
         "      for every address of the machine), port 8443 by default (0 for any free port). The\n"
         "      other flags override DIR/settings.json (see server/README.md). --database, for every\n"
         "      command, names a postgresql:// URL to keep the players in instead of the SQLite\n"
         "      file in DIR.\n"
         "  gloomward-server --data DIR [--database URL] [--content DIR] add-account EMAIL PASSWORD\n"
         "                   [--character NAME RACE SEX]\n"
         "      Creates an account (PASSWORD \"-\" reads it from standard input) and a character\n"
         "      (RACE: human, orc, dwarf, elf, d-elf, draconid; SEX: m or f).\n"
         "  gloomward-server --data DIR [--database URL] remove-account EMAIL\n"
         "      Removes the account with its character.\n"
         "  gloomward-server --data DIR [--database URL] logout-everywhere EMAIL\n"
         "      Ends every login token of the account; its devices log in again.\n";
}

}  // namespace gloomward::server
