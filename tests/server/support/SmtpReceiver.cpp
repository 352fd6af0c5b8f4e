/*
 * Plays a small SMTP relay on a loopback port and keeps the mails it is sent. One thread accepts
 * connections and holds each conversation to its end before taking the next, while the test reads
 * copies of the mails under mutex_. LineReader cuts the byte stream into lines, and talk answers
 * them command by command.
 */
#include "tests/server/support/SmtpReceiver.h"

#include <arpa/inet.h>
#include <cctype>
#include <netinet/in.h>
#include <poll.h>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>

namespace gloomward::test {
namespace {

// Reads CRLF-ended lines from a connection; "" once the peer has gone or is silent too long.
class LineReader {
 public:
  explicit LineReader(int connection) : connection_(connection) {}

  // Bytes after the first line end stay for the next call: from `EHLO a\r\nMAIL` it gives `EHLO a`
  // and keeps `MAIL`. The ten seconds apply to each wait, not to the whole line.
  bool next(std::string& line) {
    for (;;) {
      const size_t end = buffer_.find("\r\n");
      if (end != std::string::npos) {
        line = buffer_.substr(0, end);
        buffer_.erase(0, end + 2);
        return true;
      }
      pollfd waiting{connection_, POLLIN, 0};
      if (::poll(&waiting, 1, 10'000) <= 0) return false;
      char chunk[4096];
      const ssize_t n = ::recv(connection_, chunk, sizeof chunk, 0);
      if (n <= 0) return false;
      buffer_.append(chunk, static_cast<size_t>(n));
    }
  }

 private:
  int connection_;
  std::string buffer_;
};

void reply(int connection, const std::string& line) {
  const std::string text = line + "\r\n";
  ::send(connection, text.data(), text.size(), MSG_NOSIGNAL);
}

// Only the line is put in upper case, so `command` must be given that way; `data` then matches
// `DATA`.
bool startsWithCommand(const std::string& line, const std::string& command) {
  if (line.size() < command.size()) return false;
  for (size_t i = 0; i < command.size(); ++i) {
    if (std::toupper(static_cast<unsigned char>(line[i])) != command[i]) return false;
  }
  return true;
}

}  // namespace

SmtpReceiver::SmtpReceiver() {
  listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  // The port in `address` is 0, so the kernel picks a free one and getsockname tells which.
  if (listener_ < 0 || ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      ::listen(listener_, 8) != 0 || ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    if (listener_ >= 0) ::close(listener_);
    throw std::runtime_error("the test SMTP relay cannot listen on 127.0.0.1");
  }
  port_ = ntohs(address.sin_port);
  // Started last, when the socket already listens and nothing below can throw.
  thread_ = std::thread([this] { serve(); });
}

SmtpReceiver::~SmtpReceiver() {
  stopping_ = true;
  // The thread must have ended before its listening socket is closed. A conversation in progress
  // is finished first.
  thread_.join();
  ::close(listener_);
}

std::vector<ReceivedMail> SmtpReceiver::mails() const {
  const std::lock_guard lock(mutex_);
  return mails_;
}

void SmtpReceiver::serve() {
  while (!stopping_) {
    pollfd waiting{listener_, POLLIN, 0};
    // The short timeout lets an idle thread notice stopping_ within about 50 ms.
    if (::poll(&waiting, 1, 50) <= 0) continue;
    const int connection = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
    if (connection < 0) continue;
    talk(connection);
    ::close(connection);
  }
}

void SmtpReceiver::talk(int connection) {
  LineReader reader(connection);
  reply(connection, "220 test relay ready");
  ReceivedMail mail;
  for (std::string line; reader.next(line);) {
    if (startsWithCommand(line, "EHLO") || startsWithCommand(line, "HELO")) {
      reply(connection, "250 test relay");
    } else if (startsWithCommand(line, "MAIL FROM:")) {
      mail = {};
      // The text after the 10 characters of the command, up to a space: `MAIL FROM:<a> SIZE=9` has
      // its space at 13 and gives `<a>`, brackets included. With no space the count is huge and
      // substr takes the rest of the line.
      mail.mailFrom = line.substr(10, line.find(' ', 10) - 10);
      reply(connection, "250 OK");
    } else if (startsWithCommand(line, "RCPT TO:")) {
      mail.recipients.push_back(line.substr(8, line.find(' ', 8) - 8));
      reply(connection, "250 OK");
    } else if (startsWithCommand(line, "DATA")) {
      reply(connection, "354 End data with <CR><LF>.<CR><LF>");
      std::string data;
      // A line with a single dot ends the mail and is not stored. Other lines stay as sent, so a
      // dot doubled by the sender remains doubled.
      for (std::string dataLine; reader.next(dataLine) && dataLine != ".";) data += dataLine + "\r\n";
      mail.data = data;
      {
        const std::lock_guard lock(mutex_);
        // Stored before the reply, so a client that has read the 250 can count on the mail being
        // in mails().
        mails_.push_back(mail);
      }
      reply(connection, "250 OK queued");
    } else if (startsWithCommand(line, "QUIT")) {
      reply(connection, "221 bye");
      return;
    } else {
      reply(connection, "502 command not implemented");
    }
  }
}

}  // namespace gloomward::test
