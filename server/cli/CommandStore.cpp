/*
 * Joins the command line, the data folder and the storage layer, so that every command finds its
 * settings and its store the same way.
 */
#include "server/cli/CommandStore.h"

#include "server/storage/OpenStore.h"

namespace gloomward::server {

ServerSettings loadCommandSettings(const DataFolder& folder, const CommonOptions& common, Json flags) {
  // flags is a copy, so the caller's settings stay as they were.
  if (common.database) flags["database"] = *common.database;
  return loadServerSettings(folder.settings(), flags);
}

std::unique_ptr<Store> openCommandStore(const DataFolder& folder, const ServerSettings& settings) {
  return openStore(settings.database, folder.database(), settings.databaseTimeouts);
}

}  // namespace gloomward::server
