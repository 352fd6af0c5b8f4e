#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "server/storage/Store.h"
#include "server/storage/postgres/PostgresResult.h"
#include "server/storage/postgres/PostgresTimeouts.h"

struct pg_conn;

namespace gloomward::server {

// A failure another transaction caused (a serialisation failure, a deadlock): the same
// transaction run again may well succeed.
class TransactionConflict : public StoreError {
 public:
  using StoreError::StoreError;
};

// One value for a statement's $1, $2, ...: a number or a text, sent as text.
class PostgresValue {
 public:
  PostgresValue(int64_t number) : text_(std::to_string(number)) {}
  PostgresValue(std::string_view text) : text_(text) {}
  PostgresValue(const std::string& text) : text_(text) {}
  PostgresValue(const char* text) : text_(text) {}
  const std::string& text() const { return text_; }

 private:
  std::string text_;
};

// One session with a PostgreSQL server. A connection serves one thread at a time; its
// statements are prepared once per session and kept. Failures throw StoreError: DuplicateEntry
// for a unique value repeated, TransactionConflict for a conflict with another transaction.
class PostgresConnection {
 public:
  // Connects, with `timeouts` on the session (and on every one made again) when given; throws
  // StoreError naming the server (without its password) when it cannot. A statement past a
  // timeout fails with StoreError.
  explicit PostgresConnection(std::string url, std::optional<PostgresTimeouts> timeouts = std::nullopt);
  ~PostgresConnection();
  PostgresConnection(const PostgresConnection&) = delete;
  PostgresConnection& operator=(const PostgresConnection&) = delete;

  // Runs `sql` with `values` bound to $1, $2, ...; values never become part of the SQL text.
  PostgresResult run(std::string_view sql, std::initializer_list<PostgresValue> values = {});
  // Runs fixed SQL text that takes no values from outside (schema changes, BEGIN, COMMIT); it
  // may hold several statements.
  void execute(const char* sql);

  // Connects again when the session was lost while idle (the server restarted, the network
  // failed), so that the next statement runs on a live one; throws StoreError when it cannot.
  // A session lost during a statement fails that statement.
  void reconnectWhenLost();

 private:
  void connect();
  PostgresResult checked(pg_result* result, std::string_view sql);

  const std::string url_;
  const std::optional<PostgresTimeouts> timeouts_;
  pg_conn* connection_ = nullptr;
  std::unordered_map<std::string, std::string> prepared_;  // SQL text -> statement name
};

}  // namespace gloomward::server
