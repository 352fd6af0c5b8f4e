#include "net/Transport.h"

#include <algorithm>
#include <memory>
#include <stdexcept>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "net/HttpRequest.h"

namespace gloomward {
namespace {

// A request's callback is a boundary: whatever it throws is logged and the other callbacks
// of the frame still run.
void callBack(const Transport::Done& done) {
  try {
    done();
  } catch (const std::exception& e) {
    engine::Log::error(std::string("Exception in a request's callback: ") + e.what());
  } catch (...) {
    engine::Log::error("Exception in a request's callback: not a std::exception");
  }
}

}  // namespace

Transport& Transport::current() {
  engine::Engine& engine = engine::Engine::current();
  // One per engine; the engine's frame task owns it, so it goes with the engine.
  static std::vector<std::weak_ptr<Transport>> transports;
  std::erase_if(transports, [](const std::weak_ptr<Transport>& t) { return t.expired(); });
  for (const auto& weak : transports)
    if (auto transport = weak.lock(); &transport->engine_ == &engine) return *transport;

  auto transport = std::make_shared<Transport>(engine);
  engine.addFrameTask([transport] { transport->poll(); });
  engine.setIdleWait([weak = std::weak_ptr<Transport>(transport)](double seconds) {
    if (auto t = weak.lock()) t->wait(seconds);
  });
  transports.push_back(transport);
  return *transport;
}

Transport::Transport(engine::Engine& engine) : engine_(engine), multi_(makeCurlMulti()) {
  if (!multi_) throw std::runtime_error("libcurl could not make its multi handle; no request can be sent");
  // Keeps a connection for each of the start-up road's requests in flight together, so the
  // next road reuses them all instead of making new TLS connections.
  curl_multi_setopt(multi_.get(), CURLMOPT_MAXCONNECTS, 32L);
}

Transport::~Transport() {
  for (auto& [easy, transfer] : inFlight_) curl_multi_remove_handle(multi_.get(), easy);
}

void Transport::send(HttpRequest& request, Done done) {
  waiting_.push_back({&request, std::move(done), engine_.clock().frameCount()});
}

void Transport::start(std::vector<Transfer>& ended) {
  const std::uint64_t frame = engine_.clock().frameCount();
  std::vector<Transfer> later;
  for (auto& transfer : waiting_) {
    if (transfer.sentInFrame >= frame) {
      later.push_back(std::move(transfer));
      continue;
    }
    HttpRequest& request = *transfer.request;
    if (request.setupError()) {
      request.fail(*request.setupError());
      ended.push_back(std::move(transfer));
      continue;
    }
    const CURLMcode added = curl_multi_add_handle(multi_.get(), request.handle());
    if (added != CURLM_OK) {
      request.fail(std::string("libcurl could not start the request: ") + curl_multi_strerror(added));
      ended.push_back(std::move(transfer));
      continue;
    }
    inFlight_.emplace(request.handle(), std::move(transfer));
  }
  waiting_ = std::move(later);
}

void Transport::poll() {
  std::vector<Transfer> ended;
  start(ended);
  if (!inFlight_.empty()) {
    int running = 0;
    curl_multi_perform(multi_.get(), &running);
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(multi_.get(), &left)) {
      if (message->msg != CURLMSG_DONE) continue;
      CURL* easy = message->easy_handle;
      const CURLcode result = message->data.result;  // the message dies with the removal
      auto found = inFlight_.find(easy);
      curl_multi_remove_handle(multi_.get(), easy);
      if (found == inFlight_.end()) continue;
      if (found->second.request->sendAgainOnNewConnection(result) &&
          curl_multi_add_handle(multi_.get(), easy) == CURLM_OK)
        continue;
      found->second.request->finish(result);
      ended.push_back(std::move(found->second));
      inFlight_.erase(found);
    }
  }
  // Requests made by these callbacks start moving in the next frame.
  for (const auto& transfer : ended) callBack(transfer.done);
  // A windowed engine would otherwise sleep on an unchanged screen while answers arrive.
  if (!inFlight_.empty() || !waiting_.empty()) engine_.requestFrameWithin(0);
}

void Transport::wait(double seconds) {
  if (inFlight_.empty() || !waiting_.empty()) return;
  const int milliseconds = std::clamp(static_cast<int>(seconds * 1000), 0, 1000);
  curl_multi_poll(multi_.get(), nullptr, 0, milliseconds, nullptr);
}

}  // namespace gloomward
