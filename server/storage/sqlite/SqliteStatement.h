#pragma once

#include <cstdint>
#include <string>
#include <string_view>

struct sqlite3_stmt;

namespace gloomward::server {

class SqliteConnection;

// One use of a statement the connection keeps prepared; values reach SQL only through bind().
// Parameters count from 1, columns from 0. Going out of scope resets the statement and clears
// its values, which also ends the read it was part of. Failures throw StoreError
// (DuplicateEntry for a unique constraint).
class SqliteStatement {
 public:
  SqliteStatement(SqliteConnection& connection, std::string_view sql);
  ~SqliteStatement();
  SqliteStatement(const SqliteStatement&) = delete;
  SqliteStatement& operator=(const SqliteStatement&) = delete;

  SqliteStatement& bind(int parameter, int64_t value);
  SqliteStatement& bind(int parameter, std::string_view value);

  // Advances to the next row; false when there are no more.
  bool step();
  // Runs a statement that answers no rows.
  void run();

  bool isNull(int column) const;
  int64_t integer(int column) const;
  std::string text(int column) const;

 private:
  void check(int rc) const;

  SqliteConnection& connection_;
  sqlite3_stmt* statement_ = nullptr;
};

}  // namespace gloomward::server
