#pragma once

#include <string_view>

namespace gloomward::server {

// One line to standard output, whole even when several threads write at once. Never hand it a
// token, a password or a request body. The line is queued and written by a thread of its own,
// so a request never waits for the output; the output is flushed whenever the queue runs empty.
void logInfo(std::string_view line);

// One line to standard error, with the same guarantee, in order with the lines before it.
void logError(std::string_view line);

// Writes every queued line and ends the writing thread; for the end of main, once no other
// thread logs. Lines logged after it are written at once.
void closeLog();

}  // namespace gloomward::server
