/*
 * Starts the HTTPS server and stays in runServe until it is stopped. Content, battle scripts,
 * settings, mail, keys and store are prepared in turn, then handed to the routes through one
 * context, and only after that does the server bind and run. The objects are locals built in order
 * of need, so they are torn down in reverse, whether the server stops or a step throws. The
 * summary functions only word the log lines.
 */
#include <memory>

#include "server/auth/CodeRequestLimits.h"
#include "server/auth/DevicePasswords.h"
#include "server/auth/TokenService.h"
#include "server/battle/ServerLuaHost.h"
#include "server/catalogue/CatalogueLoader.h"
#include "server/cli/CommandStore.h"
#include "server/cli/Commands.h"
#include "server/cli/DataFolder.h"
#include "server/cli/StopOnSignal.h"
#include "server/http/HttpServer.h"
#include "server/http/Router.h"
#include "server/mail/Mailer.h"
#include "server/routes/Routes.h"
#include "server/settings/ServerSettings.h"
#include "server/util/Clock.h"
#include "server/util/Log.h"
#include "server/util/UsableCores.h"

namespace gloomward::server {
namespace {

std::string contentSummary(const Catalogue& catalogue) {
  return std::to_string(catalogue.items.size()) + " items, " + std::to_string(catalogue.monsters.size()) +
         " monsters, " + std::to_string(catalogue.skills.size()) + " skills, " +
         std::to_string(catalogue.chests.size()) + " chests, " + std::to_string(catalogue.relics.size()) + " relics, " +
         std::to_string(catalogue.mounts.size()) + " mounts, " + std::to_string(catalogue.leagues.size()) +
         " leagues, " + std::to_string(catalogue.gemShop.size()) + " gem-shop products";
}

std::string limitsSummary(const HttpLimits& limits) {
  return "heads up to " + std::to_string(limits.headerBytes) + " bytes and " + std::to_string(limits.headerCount) +
         " lines within " + std::to_string(limits.headSeconds) + " s, bodies up to " +
         std::to_string(limits.bodyBytes) + " bytes, idle connections closed after " +
         std::to_string(limits.keepAliveSeconds) + " s, at most " + std::to_string(limits.connectionsPerAddress) +
         " connections per client address and " + std::to_string(limits.connections) + " in all";
}

// Optional parts add nothing when unset: no proxy addresses and a clock offset of 0 leave the line
// without those clauses.
std::string settingsSummary(const ServerSettings& settings) {
  // The first piece is made a std::string because two plain literals can't be joined with +.
  return std::string("Settings: maintenance ") + (settings.maintenance ? "ON (every login is refused)" : "off") +
         "; mail to the outbox" +
         (settings.smtp ? " and the SMTP relay " + settings.smtp->host + ":" + std::to_string(settings.smtp->port)
                        : " only") +
         "; codes valid " + std::to_string(settings.codeValiditySeconds) + " s; at most " +
         std::to_string(settings.codeRequestsPerAddress) + " codes per address and " +
         std::to_string(settings.codeRequestsPerClient) + " per client address in " +
         std::to_string(settings.codeRequestWindowSeconds) + " s" + "; " + limitsSummary(settings.http) +
         (settings.proxyProtocolFrom.empty()
              ? ""
              : "; connections from " + settings.proxyProtocolFrom.text() + " name their client in a PROXY line") +
         (settings.clockOffsetMs != 0 ? "; clock shifted by " + std::to_string(settings.clockOffsetMs) + " ms" : "");
}

// What the process may cost the database: each worker keeps one session (the start's migration
// session is closed before any worker runs).
std::string workersSummary(unsigned workers, const ServerSettings& settings) {
  // The count comes in separately because settings.workers may be empty; that emptiness is what
  // adds the note about CPUs.
  const std::string threads = std::to_string(workers) + (workers == 1 ? " worker thread" : " worker threads") +
                              (settings.workers ? "" : " (one per usable CPU)");
  // No database URL means the SQLite file, so there are no connections to count. With a URL, 4
  // workers give "at most 4 PostgreSQL connections".
  if (settings.database.empty()) return "Serving with " + threads;
  return "Serving with " + threads + ": at most " + std::to_string(workers) +
         (workers == 1 ? " PostgreSQL connection" : " PostgreSQL connections") + " from this process";
}

}  // namespace

// Nothing is caught here: a step that fails throws to the caller, and the server never begins to
// listen.
int runServe(const ServeCommand& command) {
  const DataFolder folder(command.common.dataFolder);
  const Catalogue catalogue = loadCatalogue(command.common.contentFolder);
  logInfo("Content loaded from " + command.common.contentFolder.string() + ": " + contentSummary(catalogue));

  // Every fight the server replays runs these scripts; the host goes before the catalogue it reads.
  LuaHost::install(std::make_unique<ServerLuaHost>(command.common.scriptsFolder, catalogue));
  // Takes the host out again on every way out, exceptions included. It is declared after catalogue
  // and so destroyed before it; the other order would leave a host installed that reads a dead
  // catalogue.
  const struct HostRemoval {
    ~HostRemoval() { LuaHost::install(nullptr); }
  } hostRemoval;
  logInfo("Battle scripts read from " + command.common.scriptsFolder.string());

  const ServerSettings settings = loadCommandSettings(folder, command.common, command.settings);
  // Set before the keys, store and routes below are made, so that they all start under the shifted
  // clock.
  setClockOffsetMillis(settings.clockOffsetMs);
  logInfo(settingsSummary(settings));
  std::optional<SmtpRelay> relay;
  // Without SMTP settings relay stays empty, and mail goes to the outbox only.
  if (settings.smtp) relay.emplace(*settings.smtp);
  const Mailer mailer(Outbox(folder.outbox()), std::move(relay));

  const TokenService tokens(folder.loadTokenSecret());
  const DevicePasswords devicePasswords(folder.loadDevicePasswordKey());
  const std::unique_ptr<Store> store = openCommandStore(folder, settings);
  // Takes the opened store, so it can't move above it.
  CodeRequestLimits codeLimits(settings, *store);
  const TlsIdentity identity = loadOrCreateTlsIdentity(folder.tls());
  logInfo("Public key (Base64 SubjectPublicKeyInfo, to pin): " + folder.tls().publicKey.string());

  Router router(tokens, *store);
  const ServerContext context{catalogue,          *store,   tokens, devicePasswords,
                              command.appVersion, settings, mailer, codeLimits};
  // All routes are in place before the server that uses the router is made.
  addRoutes(router, context);

  // A number from the settings wins; otherwise there is one worker per usable core.
  const unsigned workers = settings.workers.value_or(usableCores());
  logInfo(workersSummary(workers, settings));
  HttpServer server(identity, router, settings.http, workers, settings.proxyProtocolFrom);
  // The answer is the port really in use, which differs from command.port when that is 0, so the
  // log line below must use this one.
  const int port = server.bind(settings.listen, command.port);
  // Made after a successful bind and before run, so a signal can end the loop. It holds a
  // reference to server and, being declared later, is destroyed first.
  const StopOnSignal stopper([&server] { server.stop(); });
  logInfo("Listening on https://" + hostAndPort(settings.listen, port));
  // Blocks here until server.stop() is called.
  server.run();
  logInfo("Stopped.");
  return 0;
}

}  // namespace gloomward::server
