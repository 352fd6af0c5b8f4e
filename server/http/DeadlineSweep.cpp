/*
 * Runs one repeating timer that checks the deadlines of watched objects, dropping those that are
 * gone. The list holds weak pointers, so watching keeps nothing alive.
 */
#include "server/http/DeadlineSweep.h"

namespace gloomward::server {

DeadlineSweep::DeadlineSweep(asio::io_context& worker) : timer_(worker) {}

void DeadlineSweep::watch(std::weak_ptr<Watched> watched) { watched_.push_back(std::move(watched)); }

void DeadlineSweep::start() {
  timer_.expires_after(SWEEP_EVERY);
  timer_.async_wait([this](const beast::error_code& error) {
    if (error) return;
    sweep();
    start();
  });
}

void DeadlineSweep::sweep() {
  const auto now = std::chrono::steady_clock::now();
  // Those overdue are held while they are told: telling one may end another.
  std::vector<std::shared_ptr<Watched>> overdue;
  for (size_t i = 0; i < watched_.size();) {
    auto watched = watched_[i].lock();
    if (!watched) {
      // Order does not matter, so the last entry fills the gap; i stays put to check it next.
      watched_[i] = std::move(watched_.back());
      watched_.pop_back();
      continue;
    }
    if (watched->deadline_ <= now) {
      // Cleared before the call, so onDeadline() can set a new deadline that lasts.
      watched->expiresNever();
      overdue.push_back(std::move(watched));
    }
    ++i;
  }
  for (const auto& watched : overdue) watched->onDeadline();
}

}  // namespace gloomward::server
