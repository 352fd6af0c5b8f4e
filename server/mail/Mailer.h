#pragma once

#include <optional>
#include <string>

#include "server/mail/MailMessage.h"
#include "server/mail/Outbox.h"
#include "server/mail/SmtpRelay.h"

namespace gloomward::server {

// Sends the server's mails: each one always into the outbox, and to the SMTP relay when one
// is set.
class Mailer {
 public:
  Mailer(Outbox outbox, std::optional<SmtpRelay> relay);

  // Answers where the mail went, for a log line ("outbox file X, SMTP relay H:P"). Throws
  // std::runtime_error when the outbox cannot be written. A relay that fails is logged as an
  // error and left out of the answer: the mail is still in the outbox.
  std::string deliver(const MailMessage& mail) const;

 private:
  Outbox outbox_;
  std::optional<SmtpRelay> relay_;
};

}  // namespace gloomward::server
