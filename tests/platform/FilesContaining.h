/*
 * Searches a folder tree for files holding a given text and returns their paths in the order of
 * the directory walk, which is unspecified.
 */
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

// The regular files under `folder`, at any depth, whose bytes contain `text`.
inline std::vector<std::filesystem::path> filesContaining(const std::filesystem::path& folder,
                                                          const std::string& text) {
  std::vector<std::filesystem::path> found;
  for (auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    if (!entry.is_regular_file()) continue;
    // Binary mode stops line endings from being translated, so the search sees the bytes as
    // stored.
    std::ifstream in(entry.path(), std::ios::binary);
    std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (bytes.find(text) != std::string::npos) found.push_back(entry.path());
  }
  return found;
}
