#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>

namespace {

// net/ sits above engine/, platform/ and model/ only: what fails goes up through the reporter
// the interface installs, never by naming a higher folder.
TEST(NetLayer, includesNothingFromTheFoldersAboveIt) {
  const std::set<std::string> allowed = {"net", "engine", "platform", "model"};
  const std::regex include(R"(^\s*#\s*include\s*"([^/"]+)/[^"]*")");
  const std::filesystem::path folder = std::filesystem::path(GLOOMWARD_SOURCE_DIR) / "net";
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    const auto extension = entry.path().extension();
    if (extension != ".h" && extension != ".cpp") continue;
    ++files;
    std::ifstream in(entry.path());
    int number = 0;
    for (std::string line; std::getline(in, line);) {
      ++number;
      std::smatch match;
      if (std::regex_search(line, match, include))
        EXPECT_TRUE(allowed.contains(match[1].str())) << entry.path().filename().string() << ":" << number << ": " << line;
    }
  }
  EXPECT_GT(files, 0) << "no sources found in " << folder;
}

}  // namespace
