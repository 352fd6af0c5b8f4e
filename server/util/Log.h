#pragma once

#include <string_view>

namespace gloomward::server {

// One line to standard output, whole even when several threads write at once; control
// characters in `line` (line breaks too) are written as escapes such as "\n". Never hand it a
// token, a password or a request body. Lines gather in a buffer that is written when it is full
// and every 50 ms, so a request costs a copy, not a write, and a quiet server's line is out at
// once all the same.
void logInfo(std::string_view line);

// One line to standard error, with the same guarantee, in order with the lines before it.
void logError(std::string_view line);

// Writes every buffered line and ends the flushing thread; for the end of main, once no other
// thread logs.
void closeLog();

}  // namespace gloomward::server
