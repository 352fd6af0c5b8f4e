/*
 * Reads and writes whole text files; only writing reports failure.
 */
#include "TextFiles.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace gloomward::bench {

std::string readText(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

void writeText(const std::filesystem::path& file, const std::string& text) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << text;
  // Flushing first brings out errors, such as a full disk, that buffered output would hide until
  // the close.
  if (!out.flush()) throw std::runtime_error("Cannot write " + file.string());
}

}  // namespace gloomward::bench
