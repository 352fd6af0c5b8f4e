/*
 * Reads the mails found as .eml files in the data folder's outbox and picks out their address,
 * subject, body and six-digit code.
 */
#include "tests/server/support/OutboxMail.h"

#include <algorithm>
#include <fstream>
#include <gtest/gtest.h>
#include <regex>
#include <sstream>

namespace gloomward::test {
namespace {

std::string header(const std::string& head, const std::string& name) {
  std::smatch match;
  // The name must stand at the start of a line, so "To" does not match inside "Reply-To".
  if (!std::regex_search(head, match, std::regex("(^|\r\n)" + name + ": ([^\r\n]*)"))) return {};
  return match[2];
}

OutboxMail readMail(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  const std::string whole = text.str();
  const size_t blank = whole.find("\r\n\r\n");
  // Without a blank line the whole text counts as head and the body stays empty.
  const std::string head = whole.substr(0, blank);
  OutboxMail mail{file, header(head, "To"), header(head, "Subject"),
                  blank == std::string::npos ? "" : whole.substr(blank + 4), ""};
  std::smatch code;
  // Requires a non-digit or the text's edge on both sides: "1234567" gives no code.
  if (std::regex_search(mail.body, code, std::regex(R"((^|\D)(\d{6})(\D|$))"))) mail.code = code[2];
  return mail;
}

}  // namespace

std::vector<OutboxMail> outboxMails(const std::filesystem::path& data) {
  std::vector<std::filesystem::path> files;
  if (std::filesystem::is_directory(data / "outbox")) {
    for (const auto& entry : std::filesystem::directory_iterator(data / "outbox")) {
      if (entry.path().extension() == ".eml") files.push_back(entry.path());
    }
  }
  // Directory order is unspecified; sorting by path makes "last" mean the last file name.
  std::sort(files.begin(), files.end());
  std::vector<OutboxMail> mails;
  for (const auto& file : files) mails.push_back(readMail(file));
  return mails;
}

OutboxMail lastMailTo(const std::filesystem::path& data, const std::string& email) {
  const auto mails = outboxMails(data);
  const auto found =
      std::find_if(mails.rbegin(), mails.rend(), [&email](const OutboxMail& mail) { return mail.to == email; });
  if (found == mails.rend()) {
    // Fails the test but lets it run on with an empty mail.
    ADD_FAILURE() << "no mail to " << email << " in " << (data / "outbox");
    return {};
  }
  return *found;
}

}  // namespace gloomward::test
