/*
 * Builds the text form of a response that HttpErrorHandler logs, joining every field but the
 * certificate flag into one bracketed string.
 */
#include "net/GameResponse.h"

namespace gloomward {
namespace {

const char* boolText(bool value) { return value ? "True" : "False"; }

}  // namespace

std::string GameResponse::ToString() const {
  return "[text:" + text + ", error:" + error.value_or("") + ", responseCode:" + std::to_string(responseCode) +
         ", isHttpError:" + boolText(isHttpError) + ", isNetworkError:" + boolText(isNetworkError) + "]";
}

}  // namespace gloomward
