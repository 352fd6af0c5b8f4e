/*
 * Puts the message together while the exception is being constructed and hands it to
 * std::runtime_error, which keeps it for what().
 */
#include "server/catalogue/ContentError.h"

namespace gloomward::server {
namespace {

std::string describe(const std::string& file, const std::string& entry, const std::string& problem) {
  std::string text = "Content file \"" + file + "\"";
  // An empty entry means the problem concerns the whole file.
  if (!entry.empty()) text += ", entry " + entry;
  return text + ": " + problem;
}

}  // namespace

ContentError::ContentError(const std::string& file, const std::string& entry, const std::string& problem)
    : std::runtime_error(describe(file, entry, problem)) {}

}  // namespace gloomward::server
