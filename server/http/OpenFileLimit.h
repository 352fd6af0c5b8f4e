#pragma once

#include <cstddef>

namespace gloomward::server {

// Raises this process's open-file limit as far as the system lets it, for `connections` at
// once besides the server's own files, and answers how many connections it allows.
size_t raiseOpenFileLimit(size_t connections);

}  // namespace gloomward::server
