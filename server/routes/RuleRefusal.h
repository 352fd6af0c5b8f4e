#pragma once

#include <stdexcept>

#include "server/http/Responses.h"

namespace gloomward::server {

// Runs a game rule for a request: a rule the request breaks (std::invalid_argument) is
// answered 400 with the rule's text.
template <typename Rule>
void refuseBrokenRule(Rule&& rule) {
  try {
    rule();
  } catch (const std::invalid_argument& broken) {
    throw HttpRefusal(400, broken.what());
  }
}

}  // namespace gloomward::server
