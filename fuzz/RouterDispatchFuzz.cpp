// Requests through the router with every route of the server, over a store in a scratch folder,
// without a network. An input is
//   line 1: "P" for POST (anything else is GET), then the raw target: "P/chars/builds"
//   line 2: the "jwt" header; "@token" stands for a good login token of the one player
//   the rest: the body
// The player's character is put back as it started before each request, so that an input
// answers the same however often it runs. An answer of 500 means something other than a
// refusal escaped a handler: it stops the run, as do crashes.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sodium.h>
#include <string>
#include <string_view>

#include "server/auth/CodeRequestLimits.h"
#include "server/auth/DevicePasswords.h"
#include "server/auth/TokenService.h"
#include "server/catalogue/CatalogueLoader.h"
#include "server/game/NewCharacter.h"
#include "server/http/Router.h"
#include "server/mail/Mailer.h"
#include "server/routes/Routes.h"
#include "server/settings/ServerSettings.h"
#include "server/storage/sqlite/SqliteStore.h"
#include "server/util/Clock.h"

namespace {

using namespace gloomward;
using namespace gloomward::server;

constexpr std::string_view GOOD_TOKEN = "@token";
// Fixed so that the corpus can name the character in paths.
constexpr const char* CHARACTER_ID = "0123456789abcdef01234567";

std::filesystem::path scratchFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "gloomward-fuzz-XXXXXX").string();
  if (!mkdtemp(pattern.data())) std::abort();
  return pattern;
}

// The server as it runs, less the network: one player with a character.
struct World {
  std::filesystem::path folder = scratchFolder();
  Catalogue catalogue = loadCatalogue(GLOOMWARD_DEFAULT_CONTENT_DIR);
  ServerSettings settings;
  Mailer mailer{Outbox(folder / "outbox"), std::nullopt};
  TokenService tokens{std::string(32, 'k')};
  DevicePasswords devicePasswords{std::string(32, 'd')};
  SqliteStore store{folder / "gloomward.sqlite"};
  CodeRequestLimits codeLimits{settings, store};
  Router router{tokens, store};
  ServerContext context{catalogue, store, tokens, devicePasswords, "fuzz", settings, mailer, codeLimits};
  StoredCharacter hero = makeNewCharacter(catalogue, {"Fuzzhero", "human", "m"}, CHARACTER_ID);
  int64_t heroAccount = store.createAccount("hero@example.com", "", hero);

  World() { addRoutes(router, context); }
  ~World() { std::filesystem::remove_all(folder); }

  std::string goodToken() { return tokens.issue(heroAccount, *store.tokenGenerationOf(heroAccount), unixSecondsNow()); }
};

// The next line of `rest`, taken off it.
std::string_view takeLine(std::string_view& rest) {
  const size_t end = rest.find('\n');
  const std::string_view line = rest.substr(0, end);
  rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
  return line;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  if (sodium_init() < 0) std::abort();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static World world;
  std::string_view rest(reinterpret_cast<const char*>(data), size);
  const std::string_view first = takeLine(rest);
  const std::string_view jwt = takeLine(rest);
  const bool post = !first.empty() && first[0] == 'P';

  HttpRequest request;
  request.method = post ? "POST" : "GET";
  request.target = first.empty() ? std::string() : std::string(first.substr(1));
  request.remoteAddress = "127.0.0.1";
  request.headers.emplace_back("jwt", jwt == GOOD_TOKEN ? world.goodToken() : std::string(jwt));
  request.body = std::string(rest);

  world.store.changeCharacterOfAccount(world.heroAccount, [](StoredCharacter& character) { character = world.hero; });
  HttpResponse response;
  world.router.dispatch(request, response);
  if (response.status == 500 || response.status < 200) {
    std::fprintf(stderr, "Answered %d: %s\n", response.status, response.body.c_str());
    std::abort();
  }
  return 0;
}
