#include "server/storage/postgres/PostgresConnection.h"

#include <algorithm>
#include <cstring>
#include <libpq-fe.h>
#include <poll.h>
#include <utility>
#include <vector>

#include "server/storage/DatabaseUrl.h"

namespace gloomward::server {
namespace {

constexpr const char* UNIQUE_VIOLATION = "23505";
constexpr const char* SERIALIZATION_FAILURE = "40001";
constexpr const char* DEADLOCK_DETECTED = "40P01";

// The lines of `text`, each without the spaces around it and the empty ones left out, joined
// by `separator`.
std::string joinedLines(std::string_view text, std::string_view separator) {
  std::string joined;
  while (!text.empty()) {
    const size_t end = std::min(text.find_first_of("\r\n"), text.size());
    std::string_view line = text.substr(0, end);
    text.remove_prefix(std::min(end + 1, text.size()));
    const size_t first = line.find_first_not_of(" \t");
    if (first == std::string_view::npos) continue;
    line = line.substr(first, line.find_last_not_of(" \t") - first + 1);
    if (!joined.empty()) joined += separator;
    joined += line;
  }
  return joined;
}

// libpq's texts end in a line break, and a connection failure's has one line per address tried.
std::string lastError(pg_conn* connection) { return joinedLines(PQerrorMessage(connection), "; "); }

// A statement's error comes in parts on lines of their own (DETAIL, HINT and CONTEXT, itself a
// line per call level); one line of the log holds them all: "ERROR: ...; DETAIL: ...; CONTEXT: ...".
std::string errorOf(const pg_result* result) {
  const char* primary = PQresultErrorField(result, PG_DIAG_MESSAGE_PRIMARY);
  if (!primary) return joinedLines(PQresultErrorMessage(result), "; ");
  const char* severity = PQresultErrorField(result, PG_DIAG_SEVERITY);
  std::string message = std::string(severity ? severity : "ERROR") + ": " + joinedLines(primary, "; ");
  for (const auto& [name, field] : {std::pair{"DETAIL", PG_DIAG_MESSAGE_DETAIL},
                                    std::pair{"HINT", PG_DIAG_MESSAGE_HINT}, std::pair{"CONTEXT", PG_DIAG_CONTEXT}}) {
    if (const char* part = PQresultErrorField(result, field))
      message += std::string("; ") + name + ": " + joinedLines(part, "; ");
  }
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
  const std::string message =
      "PostgreSQL: " + (raw ? errorOf(raw) : lastError(connection_)) + " in: " + joinedLines(sql.substr(0, 200), " ");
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
