#include "server/storage/postgres/PostgresResult.h"

#include <charconv>
#include <libpq-fe.h>

#include "server/storage/Store.h"

namespace gloomward::server {

PostgresResult::PostgresResult(pg_result* result) : result_(result) {}

void PostgresResult::Clear::operator()(pg_result* result) const { PQclear(result); }

int PostgresResult::rows() const { return PQntuples(result_.get()); }

bool PostgresResult::isNull(int row, int column) const { return PQgetisnull(result_.get(), row, column) != 0; }

std::string PostgresResult::text(int row, int column) const {
  return {PQgetvalue(result_.get(), row, column), static_cast<size_t>(PQgetlength(result_.get(), row, column))};
}

int64_t PostgresResult::integer(int row, int column) const {
  const char* begin = PQgetvalue(result_.get(), row, column);
  const char* end = begin + PQgetlength(result_.get(), row, column);
  int64_t value = 0;
  const auto [stop, error] = std::from_chars(begin, end, value);
  if (error != std::errc{} || stop != end || begin == end) {
    throw StoreError("PostgreSQL answered \"" + std::string(begin, end) + "\" where a whole number was expected");
  }
  return value;
}

}  // namespace gloomward::server
