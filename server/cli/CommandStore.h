#pragma once

#include <memory>

#include "model/Json.h"
#include "server/cli/CommandLine.h"
#include "server/cli/DataFolder.h"
#include "server/settings/ServerSettings.h"
#include "server/storage/Store.h"

namespace gloomward::server {

// The data folder's settings with the flags laid over them, --database among them.
ServerSettings loadCommandSettings(const DataFolder& folder, const CommonOptions& common, Json flags = Json::object());

// The store the settings name: their "database", else the SQLite file in the data folder.
std::unique_ptr<Store> openCommandStore(const DataFolder& folder, const ServerSettings& settings);

}  // namespace gloomward::server
