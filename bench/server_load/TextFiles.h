#pragma once

#include <filesystem>
#include <string>

namespace gloomward::bench {

// The whole file; empty when it cannot be read (a log not written yet).
std::string readText(const std::filesystem::path& file);
// Replaces the file's content; throws std::runtime_error naming the file when it cannot.
void writeText(const std::filesystem::path& file, const std::string& text);

}  // namespace gloomward::bench
