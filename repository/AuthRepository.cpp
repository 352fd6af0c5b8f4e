/*
 * Sends the login requests, each as a single POST with a request struct as its body, and keeps
 * nothing between calls.
 */
#include "repository/AuthRepository.h"

#include "net/Repository.h"

namespace gloomward {

void AuthRepository::Auth(const std::string& email, const std::string& password,
                          std::function<void(const AuthResponse&)> success,
                          std::function<void(const GameResponse&)> error) {
  // The template argument is the type the answer reaches `success` as, so the two must match.
  Repository<AuthResponse>().Post("/auth", RequestAuth{email, password}, std::move(success), std::move(error));
}

void AuthRepository::NewVerificationCode(const std::string& email, std::function<void()> success) {
  // No error callback is passed, so the caller hears only of success.
  Repository<None>().Post("/auth/new_verification_code", RequestNewVerificationCode{email}, std::move(success));
}

void AuthRepository::ValidateVerificationCode(const std::string& email, const std::string& code,
                                              std::function<void(const VerificationCodeResponse&)> success,
                                              std::function<void(const GameResponse&)> error) {
  // Email and code travel in the body; the path is fixed.
  Repository<VerificationCodeResponse>().Post("/auth/validate_verification_code",
                                              RequestValidateVerificationCode{email, code}, std::move(success),
                                              std::move(error));
}

}  // namespace gloomward
