#pragma once

#include <stdexcept>
#include <string>
#include <vector>

namespace picture_builder {

// A fault in the table, the icon set, a drawing or a source file. The message names where the
// fault is ("pictures.csv:12: ...") and what was expected; main prints it and exits 1.
class BuildError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Every problem is reported at once, so one run shows all the rows to mend.
inline void throwIfAny(const std::vector<std::string>& problems) {
  if (problems.empty()) return;
  std::string message;
  for (const std::string& problem : problems) {
    if (!message.empty()) message += '\n';
    message += problem;
  }
  throw BuildError(message);
}

}  // namespace picture_builder
