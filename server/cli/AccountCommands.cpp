/*
 * Carries out the account commands that run once and exit: adding an account, removing one and
 * ending its logins. Each opens the data folder, reads the settings with the command's flags laid
 * over them, opens the store they name and makes one change. A refusal by the store's data is
 * logged and answers 1, success answers 0, and input that doesn't fit throws UsageError.
 */
#include "server/auth/DevicePasswords.h"
#include "server/catalogue/CatalogueLoader.h"
#include "server/cli/CommandStore.h"
#include "server/cli/Commands.h"
#include "server/cli/DataFolder.h"
#include "server/game/NewCharacter.h"
#include "server/util/Log.h"
#include "server/util/RandomId.h"

namespace gloomward::server {

// Tests the input before it touches the data folder or the store, so a mistyped command changes
// nothing.
int runAddAccount(const AddAccountCommand& command) {
  const size_t at = command.email.find('@');
  // Needs text on both sides of the first "@": "a@b" passes, "@b" has at == 0, and "a@" has at + 1
  // == 2, its size. npos is tested first because adding 1 to it would wrap to 0.
  if (at == std::string::npos || at == 0 || at + 1 == command.email.size()) {
    throw UsageError("\"" + command.email + "\" is no e-mail address (expected name@host).");
  }
  if (command.password.empty()) throw UsageError("The password is empty.");

  const DataFolder folder(command.common.dataFolder);
  std::optional<StoredCharacter> character;
  // The content is loaded only when a character is wanted; a bare account doesn't need it.
  if (command.character) {
    const Catalogue catalogue = loadCatalogue(command.common.contentFolder);
    try {
      character = makeNewCharacter(catalogue, *command.character, randomHexId());
    } catch (const std::invalid_argument& error) {
      // Turned into a UsageError so that a refused character is reported like any other wrong
      // argument.
      throw UsageError(error.what());
    }
  }
  const std::unique_ptr<Store> store = openCommandStore(folder, loadCommandSettings(folder, command.common));
  // Gives the common case a clear message. createAccount can still meet a duplicate, which is
  // caught below.
  if (store->findAccountByEmail(command.email)) {
    logError("An account with the e-mail " + command.email + " already exists.");
    return 1;
  }
  // The password stands in for one the login road would make, and is kept the same way.
  const DevicePasswords devicePasswords(folder.loadDevicePasswordKey());
  int64_t accountId = 0;
  try {
    // The hash uses the key from this data folder, which runServe loads too, so the server must
    // run on the same folder to accept the password. An empty character creates the account alone.
    accountId = store->createAccount(command.email, devicePasswords.hash(command.password), character);
  } catch (const DuplicateEntry& error) {
    logError(std::string("Cannot create the account: ") + error.what() + " (is the character name taken?)");
    return 1;
  }
  std::string line = "Account " + command.email + " created (id " + std::to_string(accountId) + ")";
  if (character) line += " with the character " + character->record.nm + " (id " + character->record.id + ")";
  logInfo(line);
  return 0;
}

int runRemoveAccount(const RemoveAccountCommand& command) {
  const DataFolder folder(command.common.dataFolder);
  const std::unique_ptr<Store> store = openCommandStore(folder, loadCommandSettings(folder, command.common));
  if (!store->removeAccount(command.email)) {
    logError("There is no account with the e-mail " + command.email + ".");
    return 1;
  }
  logInfo("Account " + command.email + " removed with its character.");
  return 0;
}

int runLogoutEverywhere(const LogoutEverywhereCommand& command) {
  const DataFolder folder(command.common.dataFolder);
  const std::unique_ptr<Store> store = openCommandStore(folder, loadCommandSettings(folder, command.common));
  const auto account = store->findAccountByEmail(command.email);
  if (!account) {
    logError("There is no account with the e-mail " + command.email + ".");
    return 1;
  }
  // Works by account id, not e-mail, hence the lookup first.
  store->renewTokenGeneration(account->id);
  logInfo("Every login token of " + command.email + " ended.");
  return 0;
}

}  // namespace gloomward::server
