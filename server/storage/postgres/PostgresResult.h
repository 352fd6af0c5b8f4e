#pragma once

#include <cstdint>
#include <memory>
#include <string>

struct pg_result;

namespace gloomward::server {

// The rows a statement answered, in text form. Rows and columns count from 0.
class PostgresResult {
 public:
  explicit PostgresResult(pg_result* result);

  int rows() const;
  bool empty() const { return rows() == 0; }
  bool isNull(int row, int column) const;
  std::string text(int row, int column) const;
  // Throws StoreError when the column holds no whole number.
  int64_t integer(int row, int column) const;

 private:
  struct Clear {
    void operator()(pg_result* result) const;
  };
  std::unique_ptr<pg_result, Clear> result_;
};

}  // namespace gloomward::server
