#pragma once

#include <filesystem>

#include "server/catalogue/Catalogue.h"

namespace gloomward::server {

// Reads every catalogue file of the content folder and checks the rules the game relies on
// (ids unique, every reference known, values in range). Throws ContentError naming the file
// and the entry at the first problem.
Catalogue loadCatalogue(const std::filesystem::path& folder);

}  // namespace gloomward::server
