#pragma once

#include "Process.h"

namespace gloomward::test {

// The tests' temporary folder, shared with the client's tests.
using TempFolder = testsupport::TempFolder;

}  // namespace gloomward::test
