#pragma once

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace layers {

// Which code folders each code folder may include, bottom layer first. A folder always
// uses itself. The server is built apart from the client and shares only records and rules.
inline const std::map<std::string, std::set<std::string>>& allowedFolders() {
  static const std::map<std::string, std::set<std::string>> table = [] {
    std::map<std::string, std::set<std::string>> t;
    t["engine"] = {};
    t["model"] = {};
    t["rules"] = {"model"};
    t["platform"] = {"engine"};
    t["net"] = {"engine", "platform", "model"};
    t["ui"] = {"engine", "platform", "model", "net"};
    t["repository"] = {"engine", "model", "rules", "platform", "net", "ui"};
    t["services"] = t["repository"];
    t["services"].insert("repository");
    t["battle"] = t["services"];
    t["battle"].insert("services");
    t["map"] = t["battle"];
    t["components"] = t["services"];
    t["components"].insert({"services", "battle", "map"});
    t["boot"] = t["components"];
    t["boot"].insert("components");
    t["scenes"] = t["boot"];
    t["scenes"].insert("boot");
    t["app"] = t["scenes"];
    t["app"].insert("scenes");
    t["server"] = {"model", "rules"};
    return t;
  }();
  return table;
}

// Outside libraries by the first part of their include path, with the folders allowed to
// include them: each stays behind the one folder that wraps it.
inline const std::map<std::string, std::set<std::string>>& allowedLibraries() {
  static const std::map<std::string, std::set<std::string>> table = {
      {"SDL", {"engine", "platform"}},
      {"SDL_image", {"engine"}},
      {"SDL_mixer", {"platform"}},
      {"imgui", {"engine"}},
      {"imgui_impl_sdlrenderer", {"engine"}},
      {"curl", {"net", "server"}},
      {"openssl", {"net", "server"}},
      {"libsecret", {"platform"}},
      {"gps", {"platform"}},
      {"expat", {"platform"}},
      {"gio", {"platform"}},
      {"osmium", {"platform"}},
      {"geos_c", {"platform"}},
      {"lua", {"rules"}},
      {"lua.hpp", {"rules"}},
      {"lualib", {"rules"}},
      {"lauxlib", {"rules"}},
      {"pugixml", {"ui"}},
      {"sqlite3", {"server"}},
      {"sodium", {"server"}},
      {"spdlog", {"server"}},
      {"httplib", {"server"}},
      {"boost", {"server"}},
      {"libpq-fe", {"server"}},
      {"pqxx", {"server"}},
  };
  return table;
}

// One include that its folder may not make.
struct Violation {
  std::string file;  // relative to the source root
  int line = 0;
  std::string included;
  std::string why;
};

// Reads every .h and .cpp under the code folders of `root` (the folders of allowedFolders(),
// plus any other top-level folder holding code, which is itself reported) and answers the
// includes the table refuses. Scenes are also checked apart: a screen's folder
// (scenes/<screen>/) includes no other screen's folder.
std::vector<Violation> findLayerViolations(const std::filesystem::path& root);

}  // namespace layers
