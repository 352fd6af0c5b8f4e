/*
 * Converts the login and verification-code messages to and from JSON.
 */
#include "model/Auth.h"

#include "model/JsonRecord.h"

namespace gloomward {

// Absent keys read as empty strings or an empty list.
GLOOMWARD_JSON_RECORD(RequestAuth, email, password)
GLOOMWARD_JSON_RECORD(RequestNewVerificationCode, email)
GLOOMWARD_JSON_RECORD(RequestValidateVerificationCode, email, code)
GLOOMWARD_JSON_RECORD(AuthResponse, jwt, chars)
GLOOMWARD_JSON_RECORD(VerificationCodeResponse, password)

}  // namespace gloomward
