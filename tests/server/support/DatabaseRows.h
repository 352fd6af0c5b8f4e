#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace gloomward::test {

// The server's database reached behind its back, for states no endpoint makes (an old form
// of a row, a value set directly) and for what the server keeps but never answers. The SQLite
// file in the data folder, or its PostgreSQL database when the tests run on PostgreSQL (see
// TestDatabaseChoice.h); the SQL is SQLite's, ?1, ?2, ... becoming $1, $2, ... there.
class DatabaseRows {
 public:
  explicit DatabaseRows(const std::filesystem::path& dataFolder);

  // Runs one statement with text values bound to ?1, ?2, ...; it must change exactly one row.
  void changeOneRow(const std::string& sql, const std::vector<std::string>& values) const;
  // The first column of the first row a query answers, as text; nothing when it answers none.
  std::optional<std::string> readText(const std::string& sql, const std::vector<std::string>& values) const;

 private:
  std::filesystem::path dataFolder_;
};

}  // namespace gloomward::test
