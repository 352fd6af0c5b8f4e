#pragma once

namespace engine {

// On a crash (a bad memory access, an abort, a bad instruction or arithmetic), writes the
// signal and the call stack to standard error before the process ends as it would have, so
// that a crash seen once in a test run tells where it happened.
void reportCrashes();

}  // namespace engine
