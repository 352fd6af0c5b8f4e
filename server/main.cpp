#include <cstring>
#include <curl/curl.h>
#include <iostream>
#include <sodium.h>
#include <sys/stat.h>

#include "server/cli/Commands.h"
#include "server/util/Log.h"

using namespace gloomward::server;

namespace {

int runCommand(int argc, char** argv) {
  if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
    std::cout << usageText();
    return 0;
  }
  // The data folder holds keys and password hashes: nothing the server makes is for others,
  // unless it says so (the certificate and the public key file).
  ::umask(077);
  if (sodium_init() < 0) {
    logError("gloomward-server: libsodium could not start.");
    return 1;
  }
  // Before any thread starts: the SMTP relay's handles need it, and it is not thread-safe.
  if (curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
    logError("gloomward-server: libcurl could not start.");
    return 1;
  }
  try {
    const Command command = parseCommandLine(argc, argv);
    if (const auto* serve = std::get_if<ServeCommand>(&command)) return runServe(*serve);
    if (const auto* add = std::get_if<AddAccountCommand>(&command)) return runAddAccount(*add);
    if (const auto* remove = std::get_if<RemoveAccountCommand>(&command)) return runRemoveAccount(*remove);
    return runLogoutEverywhere(std::get<LogoutEverywhereCommand>(command));
  } catch (const UsageError& error) {
    std::cerr << "gloomward-server: " << error.what() << "\n\n" << usageText();
    return 2;
  } catch (const std::exception& error) {
    logError(std::string("gloomward-server: ") + error.what());
    return 1;
  }
}

}  // namespace

int main(int argc, char** argv) {
  const int status = runCommand(argc, argv);
  // SIGINT and SIGTERM end the serve command normally, so they pass here too.
  closeLog();
  return status;
}
