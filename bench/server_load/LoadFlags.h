#pragma once

#include <map>
#include <string>

namespace gloomward::bench {

// Takes the flags named in `flags` ("--load_seconds=" and the like, each a whole number of at
// least 1) out of argv, leaving Google Benchmark's. Throws naming a malformed one.
void takeWholeNumberFlags(int& argc, char** argv, const std::map<std::string, int*>& flags);

// Lets this process and the children it starts hold `count` open files each; throws saying how
// to raise the hard limit when it is lower.
void raiseOpenFilesLimit(unsigned long count);

}  // namespace gloomward::bench
