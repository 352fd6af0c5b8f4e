#include "server/cli/CommandLine.h"

#include <charconv>
#include <iostream>
#include <vector>

namespace gloomward::server {
namespace {

class Arguments {
 public:
  Arguments(int argc, const char* const* argv) : list_(argv + 1, argv + argc) {}

  bool empty() const { return next_ >= list_.size(); }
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
  if (error != std::errc{} || end != text.data() + text.size() || port < 0 || port > 65535) {
    throw UsageError("--port takes a number from 0 to 65535, not \"" + text + "\".");
  }
  return port;
}

std::string readPasswordFromStdin() {
  std::string password;
  std::getline(std::cin, password);
  return password;
}

}  // namespace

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
    } else if (argument == "--port") {
      serve.port = parsePort(arguments.take("the port after --port"));
      portGiven = true;
    } else if (argument == "--app-version") {
      serve.appVersion = arguments.take("the version after --app-version");
      versionGiven = true;
    } else if (argument == "--character") {
      character = NewCharacterRequest{arguments.take("the NAME after --character"),
                                      arguments.take("the RACE after --character NAME"),
                                      arguments.take("the SEX after --character NAME RACE")};
    } else if (argument.starts_with("--")) {
      throw UsageError("Unknown option " + argument + ".");
    } else {
      words.push_back(argument);
    }
  }
  if (common.dataFolder.empty()) throw UsageError("--data DIR is required.");

  if (words.empty()) {
    if (character) throw UsageError("--character belongs to add-account.");
    serve.common = common;
    return serve;
  }
  if (portGiven || versionGiven) throw UsageError("--port and --app-version belong to serving.");
  const std::string& command = words[0];
  if (command == "add-account" && words.size() == 3) {
    std::string password = words[2] == "-" ? readPasswordFromStdin() : words[2];
    return AddAccountCommand{common, words[1], std::move(password), character};
  }
  if (command == "remove-account" && words.size() == 2 && !character) {
    return RemoveAccountCommand{common, words[1]};
  }
  throw UsageError("Unknown command \"" + command + "\" or wrong number of arguments.");
}

std::string usageText() {
  return "Usage:\n"
         "  gloomward-server --data DIR [--port PORT] [--content DIR] [--app-version VERSION]\n"
         "      Serves HTTPS on 127.0.0.1 (port 8443 by default, 0 for any free port).\n"
         "  gloomward-server --data DIR [--content DIR] add-account EMAIL PASSWORD\n"
         "                   [--character NAME RACE SEX]\n"
         "      Creates an account (PASSWORD \"-\" reads it from standard input) and a character\n"
         "      (RACE: human, orc, dwarf, elf, d-elf, draconid; SEX: m or f).\n"
         "  gloomward-server --data DIR remove-account EMAIL\n"
         "      Removes the account with its character.\n";
}

}  // namespace gloomward::server
