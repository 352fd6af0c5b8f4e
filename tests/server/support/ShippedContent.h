#pragma once

#include <string>

#include "model/Json.h"

namespace gloomward::test {

// A content file the server ships (server/content), parsed; throws when it cannot be read.
Json shippedContent(const std::string& file);

// The entry of the shipped item catalogue with that id; throws when there is none.
Json shippedItem(const std::string& id);

}  // namespace gloomward::test
