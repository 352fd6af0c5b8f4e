#pragma once

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace gloomward::test {

// One mail as an SMTP relay took it.
struct ReceivedMail {
  std::string mailFrom;                 // the MAIL FROM argument, "<a@b>"
  std::vector<std::string> recipients;  // the RCPT TO arguments
  std::string data;                     // the message as sent after DATA, without the final "."
};

// A small SMTP relay on 127.0.0.1 for tests: it answers EHLO, MAIL, RCPT, DATA and QUIT with
// success (no STARTTLS, no login) and keeps what it was given. Serves connections one after
// another on its own thread until it is destroyed; the port is closed from then on.
class SmtpReceiver {
 public:
  SmtpReceiver();
  ~SmtpReceiver();
  SmtpReceiver(const SmtpReceiver&) = delete;
  SmtpReceiver& operator=(const SmtpReceiver&) = delete;

  int port() const { return port_; }
  std::vector<ReceivedMail> mails() const;

 private:
  void serve();
  void talk(int connection);

  int listener_ = -1;
  int port_ = 0;
  std::atomic<bool> stopping_ = false;
  std::thread thread_;
  mutable std::mutex mutex_;
  std::vector<ReceivedMail> mails_;
};

}  // namespace gloomward::test
