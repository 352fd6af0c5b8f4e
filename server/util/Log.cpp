#include "server/util/Log.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <iterator>
#include <memory>
#include <mutex>
#include <pthread.h>
#include <spdlog/fmt/fmt.h>
#include <spdlog/logger.h>
#include <spdlog/sinks/base_sink.h>
#include <string>
#include <thread>

namespace gloomward::server {
namespace {

// How long a line may wait in the buffer before it is written.
constexpr auto FLUSH_EVERY = std::chrono::milliseconds(50);
constexpr size_t OUTPUT_BUFFER_BYTES = 64 * 1024;

// Information to standard output through its buffer, errors to standard error at once, after
// what standard output still holds, so that the two keep their order.
class StandardStreams final : public spdlog::sinks::base_sink<std::mutex> {
 protected:
  void sink_it_(const spdlog::details::log_msg& message) override {
    spdlog::memory_buf_t line;
    formatter_->format(message, line);
    if (message.level >= spdlog::level::err) {
      std::fflush(stdout);
      std::fwrite(line.data(), 1, line.size(), stderr);
      return;
    }
    std::fwrite(line.data(), 1, line.size(), stdout);
  }

  void flush_() override { std::fflush(stdout); }
};

// Flushes the logger every FLUSH_EVERY until stopped. The stop signals go to the server's own
// waiter (StopOnSignal), never to this thread, whatever thread starts it.
class PeriodicFlush {
 public:
  explicit PeriodicFlush(spdlog::logger& logger) {
    sigset_t all;
    sigset_t before;
    sigfillset(&all);
    pthread_sigmask(SIG_BLOCK, &all, &before);
    thread_ = std::jthread([this, &logger] {
      std::unique_lock lock(mutex_);
      while (!stopped_) {
        wake_.wait_for(lock, FLUSH_EVERY);
        logger.flush();
      }
    });
    pthread_sigmask(SIG_SETMASK, &before, nullptr);
  }

  ~PeriodicFlush() { stop(); }
  PeriodicFlush(const PeriodicFlush&) = delete;
  PeriodicFlush& operator=(const PeriodicFlush&) = delete;

  // Flushes once more and ends the thread.
  void stop() {
    {
      const std::lock_guard lock(mutex_);
      stopped_ = true;
    }
    wake_.notify_one();
    if (thread_.joinable()) thread_.join();
  }

 private:
  std::mutex mutex_;
  std::condition_variable wake_;
  bool stopped_ = false;
  std::jthread thread_;
};

struct Log {
  std::shared_ptr<spdlog::logger> logger;
  std::unique_ptr<PeriodicFlush> flusher;
};

Log& theLog() {
  static Log log = [] {
    std::setvbuf(stdout, nullptr, _IOFBF, OUTPUT_BUFFER_BYTES);
    Log made;
    made.logger = std::make_shared<spdlog::logger>("gloomward", std::make_shared<StandardStreams>());
    made.logger->set_pattern("%v");  // the line as it stands
    made.flusher = std::make_unique<PeriodicFlush>(*made.logger);
    return made;
  }();
  return log;
}

bool isControl(char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; }

// One event, one line: a line break inside a message (an error text of several lines, a name
// from a request) would split it and let outside text pass for a line of its own, and other
// control characters can drive the terminal that shows the log. Each is written as its escape
// instead ("\n", "\r", "\t", else "\x1b" and the like), so the line still says what it held.
std::string withControlsEscaped(std::string_view line) {
  std::string escaped;
  escaped.reserve(line.size() + 8);
  for (const char c : line) {
    if (!isControl(c)) {
      escaped += c;
    } else if (c == '\n') {
      escaped += "\\n";
    } else if (c == '\r') {
      escaped += "\\r";
    } else if (c == '\t') {
      escaped += "\\t";
    } else {
      fmt::format_to(std::back_inserter(escaped), "\\x{:02x}", static_cast<unsigned char>(c));
    }
  }
  return escaped;
}

void write(spdlog::level::level_enum level, std::string_view line) {
  // A string_view_t is written as it stands, never read as a format.
  const auto send = [level](std::string_view text) {
    theLog().logger->log(level, spdlog::string_view_t(text.data(), text.size()));
  };
  if (std::none_of(line.begin(), line.end(), isControl)) {
    send(line);
  } else {
    send(withControlsEscaped(line));
  }
}

}  // namespace

void logInfo(std::string_view line) { write(spdlog::level::info, line); }

void logError(std::string_view line) { write(spdlog::level::err, line); }

void closeLog() {
  theLog().flusher->stop();
  theLog().logger->flush();
}

}  // namespace gloomward::server
