/*
 * Scans a source tree for includes that the layer table refuses. findLayerViolations walks the
 * top-level folders and hands each code file of a known folder to checkFile, which matches it line
 * by line and looks up the include's first path part in the two tables. Refusals gather in one
 * vector in the order the directory iterators yield files, an order the standard leaves open.
 */
#include "LayerTable.h"

#include <fstream>
#include <regex>

namespace fs = std::filesystem;

namespace layers {
namespace {

// Folders of the tree that hold no shipped code of a layer.
const std::set<std::string> NOT_LAYERS = {"build",  "tests", "bench",   "fuzz",  "tools", "resources",
                                          "assets", "docs",  "scripts", "cmake", "run",   "node_modules"};

bool isCodeFile(const fs::path& path) { return path.extension() == ".h" || path.extension() == ".cpp"; }

// Without a slash, find gives npos and substr returns the whole string, so "SDL.h" stays "SDL.h"
// while "boost/asio.hpp" becomes "boost".
std::string firstPart(const std::string& path) { return path.substr(0, path.find('/')); }

// The screen's folder of a file under scenes/ ("home" for scenes/home/HomeScene.cpp); empty
// for the files that register the screens.
std::string screenOf(const std::string& pathInScenes) {
  auto slash = pathInScenes.find('/');
  return slash == std::string::npos ? std::string() : pathInScenes.substr(0, slash);
}

void checkFile(const fs::path& root, const fs::path& file, const std::string& folder, std::vector<Violation>& out) {
  // Both patterns are anchored to the line's start and allow blanks around the #, so an include
  // behind // is passed over.
  static const std::regex ownInclude(R"(^\s*#\s*include\s*"([^"]+)\")");
  static const std::regex libraryInclude(R"(^\s*#\s*include\s*<([^>]+)>)");
  const std::string relative = fs::relative(file, root).generic_string();
  // at() throws for a folder without a row, so the caller passes only folders it has found in the
  // table.
  const auto& mayUse = allowedFolders().at(folder);
  std::ifstream in(file);
  std::string text;
  int number = 0;
  while (std::getline(in, text)) {
    ++number;
    std::smatch match;
    if (std::regex_search(text, match, ownInclude)) {
      const std::string included = match[1];
      const std::string target = firstPart(included);
      // A quoted name without a slash, or whose first part is no layer, is not judged.
      if (included.find('/') == std::string::npos || !allowedFolders().count(target)) continue;
      if (target != folder && !mayUse.count(target)) {
        out.push_back({relative, number, included, folder + "/ may not use " + target + "/"});
      } else if (folder == "scenes" && target == "scenes") {
        // 7 is the length of "scenes/", which both paths begin with here: "scenes/home/X.cpp"
        // gives "home/X.cpp", hence "home".
        std::string from = screenOf(relative.substr(7));
        std::string to = screenOf(included.substr(7));
        if (!from.empty() && !to.empty() && from != to)
          out.push_back({relative, number, included, "the screen " + from + " may not use the screen " + to});
      }
    } else if (std::regex_search(text, match, libraryInclude)) {
      std::string library = match[1];
      library = firstPart(library);
      // Cuts "SDL.h" to the key "SDL"; lua.hpp is spared because the table lists it whole.
      if (auto dot = library.find(".h"); dot != std::string::npos && library != "lua.hpp") library.resize(dot);
      auto allowed = allowedLibraries().find(library);
      if (allowed != allowedLibraries().end() && !allowed->second.count(folder))
        out.push_back(
            {relative, number, match[1], "the library " + library + " stays in " + *allowed->second.begin() + "/"});
    }
  }
}

}  // namespace

std::vector<Violation> findLayerViolations(const fs::path& root) {
  std::vector<Violation> found;
  for (const auto& entry : fs::directory_iterator(root)) {
    if (!entry.is_directory()) continue;
    const std::string folder = entry.path().filename().string();
    // rfind with position 0 is a prefix test, so "build-debug" is skipped as well.
    if (folder.front() == '.' || NOT_LAYERS.count(folder) || folder.rfind("build", 0) == 0) continue;
    bool known = allowedFolders().count(folder) > 0;
    for (const auto& file : fs::recursive_directory_iterator(entry.path())) {
      if (!file.is_regular_file() || !isCodeFile(file.path())) continue;
      if (!known) {
        found.push_back({fs::relative(file.path(), root).generic_string(), 0, "",
                         "the folder " + folder + "/ has no place in the layer table (tests/layers/LayerTable.h)"});
        break;
      }
      checkFile(root, file.path(), folder, found);
    }
  }
  return found;
}

}  // namespace layers
