#include "server/storage/postgres/PostgresConnection.h"

#include <cstring>
#include <libpq-fe.h>
#include <poll.h>
#include <vector>

#include "server/storage/DatabaseUrl.h"

namespace gloomward::server {
namespace {

constexpr const char* UNIQUE_VIOLATION = "23505";
constexpr const char* SERIALIZATION_FAILURE = "40001";
constexpr const char* DEADLOCK_DETECTED = "40P01";

std::string lastError(pg_conn* connection) {
  std::string message = PQerrorMessage(connection);
  while (!message.empty() && (message.back() == '\n' || message.back() == ' ')) message.pop_back();
  return message;
}

}  // namespace

PostgresConnection::PostgresConnection(std::string url, std::optional<PostgresTimeouts> timeouts)
    : url_(std::move(url)), timeouts_(timeouts) {
  connect();
}

PostgresConnection::~PostgresConnection() { PQfinish(connection_); }

void PostgresConnection::connect() {
  PQfinish(connection_);
  prepared_.clear();
  connection_ = PQconnectdb(url_.c_str());
  if (PQstatus(connection_) != CONNECTION_OK) {
    throw StoreError("Cannot connect to the database " + withoutPassword(url_) + ": " + lastError(connection_));
  }
  // Notices (a table that exists already) are not the server's log's business.
  PQsetNoticeProcessor(
      connection_, [](void*, const char*) {}, nullptr);
  if (timeouts_) {
    run("SELECT set_config('statement_timeout', $1, false), set_config('lock_timeout', $2, false), "
        "set_config('idle_in_transaction_session_timeout', $3, false)",
        {std::to_string(timeouts_->statementMs()), std::to_string(timeouts_->lockMs()),
         std::to_string(timeouts_->idleInTransactionMs())});
  }
}

void PostgresConnection::reconnectWhenLost() {
  // A session the server ended while it was idle (a restart, an administrator) shows only when
  // read from: its last words, then the end. An idle session is sent nothing else, and what
  // was sent is read without waiting.
  for (int reads = 0; reads < 3 && PQstatus(connection_) == CONNECTION_OK; ++reads) {
    pollfd socket{PQsocket(connection_), POLLIN, 0};
    if (poll(&socket, 1, 0) <= 0) break;
    PQconsumeInput(connection_);
  }
  if (PQstatus(connection_) == CONNECTION_BAD) connect();
}

PostgresResult PostgresConnection::checked(pg_result* raw, std::string_view sql) {
  PostgresResult result(raw);
  const ExecStatusType status = PQresultStatus(raw);
  if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK) return result;
  const char* state = raw ? PQresultErrorField(raw, PG_DIAG_SQLSTATE) : nullptr;
  const std::string message = "PostgreSQL: " + (raw ? std::string(PQresultErrorMessage(raw)) : lastError(connection_)) +
                              " in: " + std::string(sql.substr(0, 200));
  if (state && std::strcmp(state, UNIQUE_VIOLATION) == 0) throw DuplicateEntry(message);
  if (state && (std::strcmp(state, SERIALIZATION_FAILURE) == 0 || std::strcmp(state, DEADLOCK_DETECTED) == 0)) {
    throw TransactionConflict(message);
  }
  throw StoreError(message);
}

PostgresResult PostgresConnection::run(std::string_view sql, std::initializer_list<PostgresValue> values) {
  std::string key(sql);
  auto found = prepared_.find(key);
  if (found == prepared_.end()) {
    const std::string name = "s" + std::to_string(prepared_.size() + 1);
    checked(PQprepare(connection_, name.c_str(), key.c_str(), 0, nullptr), sql);
    found = prepared_.emplace(std::move(key), name).first;
  }
  std::vector<const char*> texts;
  texts.reserve(values.size());
  for (const auto& value : values) texts.push_back(value.text().c_str());
  return checked(PQexecPrepared(connection_, found->second.c_str(), static_cast<int>(texts.size()), texts.data(),
                                nullptr, nullptr, 0),
                 sql);
}

void PostgresConnection::execute(const char* sql) { checked(PQexec(connection_, sql), sql); }

}  // namespace gloomward::server
