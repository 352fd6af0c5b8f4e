#include "server/util/Log.h"

#include <atomic>
#include <csignal>
#include <cstdio>
#include <memory>
#include <mutex>
#include <pthread.h>
#include <spdlog/async_logger.h>
#include <spdlog/details/thread_pool.h>
#include <spdlog/sinks/base_sink.h>

namespace gloomward::server {
namespace {

// Lines waiting for the writer; when it falls this far behind, loggers wait rather than lose lines.
constexpr size_t QUEUED_LINES = 8192;

using LineQueue = spdlog::details::thread_pool;

// Information to standard output, errors to standard error. Standard output is flushed when
// the queue runs empty, so a burst of lines leaves in few writes and a quiet server's line at
// once; it is also flushed before each error (standard error is unbuffered) to keep the order.
class StandardStreams final : public spdlog::sinks::base_sink<std::mutex> {
 public:
  // `queue` lives while its writer runs; nothing once lines are written directly. Not a
  // shared pointer: the writer holding the last one would end the queue from inside itself.
  void watch(LineQueue* queue) { queue_ = queue; }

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
    LineQueue* queue = queue_;
    if (queue == nullptr || queue->queue_size() == 0) std::fflush(stdout);
  }

  void flush_() override { std::fflush(stdout); }

 private:
  std::atomic<LineQueue*> queue_ = nullptr;
};

// The stop signals go to the server's own waiter (StopOnSignal), never to the writer, whatever
// thread started it.
void blockSignals() {
  sigset_t all;
  sigfillset(&all);
  pthread_sigmask(SIG_BLOCK, &all, nullptr);
}

struct Log {
  std::shared_ptr<LineQueue> queue;
  std::shared_ptr<StandardStreams> streams;
  std::shared_ptr<spdlog::logger> logger;  // queued until closeLog(), then direct
};

Log& theLog() {
  static Log log = [] {
    Log made;
    made.queue = std::make_shared<LineQueue>(QUEUED_LINES, 1, blockSignals);
    made.streams = std::make_shared<StandardStreams>();
    made.streams->watch(made.queue.get());
    made.streams->set_pattern("%v");  // the line as it stands
    made.logger = std::make_shared<spdlog::async_logger>("gloomward", made.streams, made.queue,
                                                         spdlog::async_overflow_policy::block);
    return made;
  }();
  return log;
}

void write(spdlog::level::level_enum level, std::string_view line) {
  // A string_view_t is written as it stands, never read as a format.
  theLog().logger->log(level, spdlog::string_view_t(line.data(), line.size()));
}

}  // namespace

void logInfo(std::string_view line) { write(spdlog::level::info, line); }

void logError(std::string_view line) { write(spdlog::level::err, line); }

void closeLog() {
  Log& log = theLog();
  log.logger = std::make_shared<spdlog::logger>("gloomward", log.streams);
  log.queue.reset();  // its end writes what is queued
  log.streams->watch(nullptr);
  std::fflush(stdout);
}

}  // namespace gloomward::server
