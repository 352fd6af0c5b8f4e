/*
 * Turns resource names into files below the root. Each lookup goes through locate, which rejects
 * unsuitable names and then tries the caller's extensions in order, so the first existing file
 * wins. An absent resource is an empty optional, not an exception.
 */
#include "engine/core/Resources.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace engine {
namespace {

bool isSafeResourceName(std::string_view path) {
  // Joining a path that starts with a slash would replace the root instead of extending it.
  if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos ||
      path.find('\0') != std::string_view::npos)
    return false;
  // Whole components are compared, so "a..b" passes while "a/../b" is refused.
  for (const auto& part : std::filesystem::path(path))
    if (part == "..") return false;
  return true;
}

}  // namespace

Resources::Resources(std::filesystem::path root) : root_(std::move(root)) {}

std::filesystem::path Resources::defaultRoot() {
  if (const char* env = std::getenv("GLOOMWARD_RESOURCES"); env && *env) return env;
  return GLOOMWARD_BUILD_RESOURCES;
}

std::optional<std::filesystem::path> Resources::locate(std::string_view path,
                                                       std::initializer_list<std::string_view> extensions) const {
  if (!isSafeResourceName(path)) return std::nullopt;
  std::error_code ec;
  std::filesystem::path exact = root_ / std::filesystem::path(path);
  for (auto ext : extensions) {
    std::filesystem::path candidate = exact;
    // Appends to the name without a separator and keeps dots already in it: "ui/icon.v2" becomes
    // "ui/icon.v2.png".
    candidate += std::string(ext);
    if (std::filesystem::is_regular_file(candidate, ec)) return candidate;
  }
  return std::nullopt;
}

std::optional<std::string> Resources::text(std::string_view path) const {
  auto file = locate(path, {"", ".xml", ".txt", ".json"});
  if (!file) return std::nullopt;
  std::ifstream in(*file, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream content;
  // An empty file yields an empty string, which callers can tell from a missing one.
  content << in.rdbuf();
  return content.str();
}

std::optional<std::filesystem::path> Resources::picture(std::string_view path) const {
  return locate(path, {".png", ""});
}

std::optional<std::filesystem::path> Resources::sound(std::string_view path) const {
  return locate(path, {".ogg", ".wav", ""});
}

}  // namespace engine
