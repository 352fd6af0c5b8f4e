/*
 * Renders a mail once, stores it in the outbox, then offers the same text to the relay if there is
 * one.
 */
#include "server/mail/Mailer.h"

#include "server/util/Clock.h"
#include "server/util/Log.h"

namespace gloomward::server {

Mailer::Mailer(Outbox outbox, std::optional<SmtpRelay> relay) : outbox_(std::move(outbox)), relay_(std::move(relay)) {}

std::string Mailer::deliver(const MailMessage& mail) const {
  // One reading of the clock serves both the Date header and the outbox entry.
  const int64_t now = unixMillisNow();
  const std::string message = renderMail(mail, now);
  std::string where = "outbox file " + outbox_.put(message, now).filename().string();
  if (relay_) {
    // Only MailError is absorbed; any other exception reaches the caller, with the mail already
    // stored.
    try {
      relay_->send(mail.from, mail.to, message);
      where += ", SMTP relay " + relay_->name();
    } catch (const MailError& error) {
      logError(std::string(error.what()) + " (mail to " + mail.to + "; it is in the outbox)");
    }
  }
  return where;
}

}  // namespace gloomward::server
