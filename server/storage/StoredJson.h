#pragma once

#include <string>

#include "model/Json.h"
#include "server/storage/Store.h"

namespace gloomward::server {

// Records are kept as JSON documents in the wire form, whichever the database.
template <typename T>
T fromStoredJson(const std::string& text, const char* what) {
  try {
    return Json::parse(text).get<T>();
  } catch (const nlohmann::json::exception& error) {
    throw StoreError(std::string("A stored ") + what + " does not parse: " + error.what());
  }
}

std::string toStoredJson(const auto& record) {
  return Json(record).dump(-1, ' ', false, Json::error_handler_t::replace);
}

// A fresh token generation for an account.
std::string newTokenGeneration();

// A fresh row version for a write of this server's, never 0; the database's triggers give
// other writers' rows theirs.
int64_t newRowVersion();

}  // namespace gloomward::server
