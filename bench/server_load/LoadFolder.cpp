/*
 * Makes a uniquely named temporary folder, announces it to the orphan guard and deletes it with
 * its contents in the destructor.
 */
#include "LoadFolder.h"

#include <cstdlib>
#include <stdexcept>
#include <string>

#include "OrphanGuard.h"

namespace gloomward::bench {

LoadFolder::LoadFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "gloomward-load-XXXXXX").string();
  // mkdtemp writes the final name into `pattern` itself.
  if (!::mkdtemp(pattern.data())) throw std::runtime_error("Cannot make a temporary folder");
  path_ = pattern;
  guardFolder(path_);
}

LoadFolder::~LoadFolder() {
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

}  // namespace gloomward::bench
