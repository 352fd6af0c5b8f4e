#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <unordered_map>

namespace gloomward::server {

// A connection to one database for each thread that uses it, so requests on different threads
// run at once without waiting for each other's connection. Each is opened on its thread's first
// use and closes with the pool; the pool must outlive every use of its connections.
template <typename Connection>
class PerThreadConnections {
 public:
  using Opener = std::function<std::unique_ptr<Connection>()>;

  explicit PerThreadConnections(Opener open) : id_(nextPoolId().fetch_add(1)), open_(std::move(open)) {}
  PerThreadConnections(const PerThreadConnections&) = delete;
  PerThreadConnections& operator=(const PerThreadConnections&) = delete;

  // The calling thread's connection; throws what the opener throws when it cannot be opened.
  Connection& local() {
    if (last_.poolId == id_) return *last_.connection;
    const auto thread = std::this_thread::get_id();
    Connection* connection = nullptr;
    {
      const std::lock_guard lock(mutex_);
      if (const auto found = connections_.find(thread); found != connections_.end()) connection = found->second.get();
    }
    if (connection == nullptr) {
      // Opened outside the lock: other threads' first uses need not wait for this one.
      auto opened = open_();
      connection = opened.get();
      const std::lock_guard lock(mutex_);
      connections_.emplace(thread, std::move(opened));
    }
    last_ = {id_, connection};
    return *connection;
  }

 private:
  // Ids are never reused, so a thread's remembered connection cannot be taken for one of a
  // pool made later at the same address.
  static std::atomic<uint64_t>& nextPoolId() {
    static std::atomic<uint64_t> next{1};
    return next;
  }
  // The connection the thread used last, so the common case takes no lock.
  struct LastConnection {
    uint64_t poolId = 0;
    Connection* connection = nullptr;
  };
  static inline thread_local LastConnection last_;

  const uint64_t id_;
  const Opener open_;
  std::mutex mutex_;  // guards connections_, taken only on a thread's first use
  std::unordered_map<std::thread::id, std::unique_ptr<Connection>> connections_;
};

}  // namespace gloomward::server
