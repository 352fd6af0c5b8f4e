#pragma once

#include <string>
#include <vector>

#include "model/JsonFwd.h"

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

// JSON mappings, defined in model/Auth.cpp.
void to_json(Json& json, const RequestAuth& record);
void from_json(const Json& json, RequestAuth& record);
void to_json(Json& json, const RequestNewVerificationCode& record);
void from_json(const Json& json, RequestNewVerificationCode& record);
void to_json(Json& json, const RequestValidateVerificationCode& record);
void from_json(const Json& json, RequestValidateVerificationCode& record);
void to_json(Json& json, const AuthResponse& record);
void from_json(const Json& json, AuthResponse& record);
void to_json(Json& json, const VerificationCodeResponse& record);
void from_json(const Json& json, VerificationCodeResponse& record);

}  // namespace gloomward
