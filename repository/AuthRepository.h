#pragma once

#include <functional>
#include <string>

#include "model/Auth.h"
#include "net/GameResponse.h"

namespace gloomward {

// The login endpoints.
class AuthRepository {
 public:
  // POST "/auth". HTTP errors go to `error` (the server's text says why); network errors show
  // the connection dialog.
  static void Auth(const std::string& email, const std::string& password,
                   std::function<void(const AuthResponse&)> success, std::function<void(const GameResponse&)> error);
  // POST "/auth/new_verification_code"; failures take the common handling.
  static void NewVerificationCode(const std::string& email, std::function<void()> success);
  // POST "/auth/validate_verification_code". HTTP errors go to `error`.
  static void ValidateVerificationCode(const std::string& email, const std::string& code,
                                       std::function<void(const VerificationCodeResponse&)> success,
                                       std::function<void(const GameResponse&)> error);
};

}  // namespace gloomward
