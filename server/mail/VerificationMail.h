#pragma once

#include <cstdint>
#include <string>

#include "server/mail/MailMessage.h"

namespace gloomward::server {

// The mail that brings a player a verification code, valid for `validitySeconds`.
MailMessage verificationMail(const std::string& from, const std::string& to, const std::string& code,
                             int64_t validitySeconds);

}  // namespace gloomward::server
