#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace gloomward::test {

// One mail the server left in its outbox (DATA/outbox/*.eml), read the way a person reads it.
struct OutboxMail {
  std::filesystem::path file;
  std::string to;       // the To: header
  std::string subject;  // the Subject: header
  std::string body;     // everything after the blank line
  std::string code;     // the first run of exactly six digits in the body; empty when none
};

// Every finished mail of the outbox, oldest first (files still being written are skipped).
std::vector<OutboxMail> outboxMails(const std::filesystem::path& data);

// The newest mail to `email`; fails the test (and answers an empty mail) when there is none.
OutboxMail lastMailTo(const std::filesystem::path& data, const std::string& email);

}  // namespace gloomward::test
