#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

namespace {

// rules/ is linked by the server as well as the client: it may include only the records
// (model/), itself, the standard library and Lua, never the client's engine, interface,
// network or state.
bool allowed(const std::string& include) {
  static const std::regex own(R"re("(model|rules)/[^"]+")re");
  static const std::regex standard(R"(<[a-z_]+>)");
  static const std::regex lua(R"([<"](lua|lualib|lauxlib)\.(h|hpp)[>"])");
  return std::regex_match(include, own) || std::regex_match(include, standard) || std::regex_match(include, lua);
}

}  // namespace

TEST(RulesIncludes, reachOnlyTheRecordsTheStandardLibraryAndLua) {
  static const std::regex includeLine(R"(^\s*#\s*include\s*(\S+))");
  int files = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(GLOOMWARD_RULES_DIR)) {
    const auto extension = entry.path().extension();
    if (extension != ".h" && extension != ".cpp") continue;
    ++files;
    std::ifstream source(entry.path());
    std::string line;
    for (int number = 1; std::getline(source, line); ++number) {
      std::smatch include;
      if (!std::regex_search(line, include, includeLine)) continue;
      EXPECT_TRUE(allowed(include[1])) << entry.path().string() << ":" << number << " includes " << include[1];
    }
  }
  EXPECT_GT(files, 0) << "no sources found under " << GLOOMWARD_RULES_DIR;
}
