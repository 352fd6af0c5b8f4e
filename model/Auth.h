#pragma once

#include <string>
#include <vector>

#include "model/JsonRecord.h"

namespace gloomward {

// Body of POST "/auth".
struct RequestAuth {
  std::string email;
  std::string password;  // the device password issued by the server
};

// Body of POST "/auth/new_verification_code".
struct RequestNewVerificationCode {
  std::string email;
};

// Body of POST "/auth/validate_verification_code".
struct RequestValidateVerificationCode {
  std::string email;
  std::string code;
};

// Answer of POST "/auth".
struct AuthResponse {
  std::string jwt;                 // the login token
  std::vector<std::string> chars;  // ids of the account's characters
};

// Answer of POST "/auth/validate_verification_code".
struct VerificationCodeResponse {
  std::string password;  // the device password
};

GLOOMWARD_JSON_RECORD(RequestAuth, email, password)
GLOOMWARD_JSON_RECORD(RequestNewVerificationCode, email)
GLOOMWARD_JSON_RECORD(RequestValidateVerificationCode, email, code)
GLOOMWARD_JSON_RECORD(AuthResponse, jwt, chars)
GLOOMWARD_JSON_RECORD(VerificationCodeResponse, password)

}  // namespace gloomward
