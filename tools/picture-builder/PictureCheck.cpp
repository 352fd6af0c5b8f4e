/*
 * Lists the sources under each given folder, reads each file whole and collects the picture names
 * it writes as literals, keeping those the known set lacks. The search is a regular expression
 * over the raw text, not a parser, so a literal inside a comment counts as a use too. A folder or
 * file that fails throws BuildError, which ends the check with no partial result.
 */
#include "PictureCheck.h"

#include <algorithm>
#include <fstream>
#include <regex>
#include <sstream>

#include "BuildError.h"

namespace picture_builder {
namespace {

namespace fs = std::filesystem;

std::string readText(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw BuildError("cannot read the source file " + file.string());
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::vector<fs::path> sourceFilesUnder(const fs::path& folder) {
  if (!fs::is_directory(folder)) {
    throw BuildError("source folder " + folder.string() + " does not exist");
  }
  std::vector<fs::path> files;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    const fs::path& path = entry.path();
    if (entry.is_regular_file() && (path.extension() == ".h" || path.extension() == ".cpp")) {
      files.push_back(path);
    }
  }
  // Directory iteration has no fixed order; sorting makes the reports of two runs comparable.
  std::sort(files.begin(), files.end());
  return files;
}

}  // namespace

std::vector<PictureUse> findPictureUses(const std::string& source, const fs::path& file) {
  static const std::regex marker(R"re(\bpicture\s*\(\s*"([^"\n]*)")re");
  std::vector<PictureUse> uses;
  int line = 1;
  auto counted = source.cbegin();
  for (auto it = std::sregex_iterator(source.begin(), source.end(), marker); it != std::sregex_iterator(); ++it) {
    const auto start = (*it)[0].first;
    line += static_cast<int>(std::count(counted, start, '\n'));
    counted = start;
    uses.push_back({file, line, (*it)[1].str()});
  }
  return uses;
}

std::vector<PictureUse> findMissingPictures(const std::set<std::string>& known, const std::vector<fs::path>& folders) {
  std::vector<PictureUse> missing;
  for (const fs::path& folder : folders) {
    for (const fs::path& file : sourceFilesUnder(folder)) {
      for (PictureUse& use : findPictureUses(readText(file), file)) {
        if (!known.contains(use.picture)) missing.push_back(std::move(use));
      }
    }
  }
  return missing;
}

}  // namespace picture_builder
