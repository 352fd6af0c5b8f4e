/*
 * Turns each GET or POST into an HttpRequestManager built with the token of that moment.
 */
#include "net/WsUtil.h"

#include <memory>

#include "engine/core/Log.h"

namespace gloomward {

void WsUtil::SetToken(std::string token) { token_ = std::move(token); }

void WsUtil::ClearToken() {
  engine::Log::info("Clear Token");
  token_.reset();
}

// An empty stored token counts as no token, just like an absent one.
bool WsUtil::HasToken() { return token_ && !token_->empty(); }

void WsUtil::GET(const std::string& url, ResponseCallback callback) {
  // This shared_ptr is a temporary, so the manager outlives the statement only if DoGet passes on
  // shared ownership.
  std::make_shared<HttpRequestManager>(url, token_, std::move(callback))->DoGet(true);
}

void WsUtil::POST(const std::string& url, ResponseCallback callback, bool handleErr) {
  POST(url, std::string_view("{}"), std::move(callback), handleErr);
}

void WsUtil::POST(const std::string& url, std::string_view data, ResponseCallback callback, bool handleErr) {
  std::make_shared<HttpRequestManager>(url, token_, std::move(callback))->DoPost(data, handleErr);
}

}  // namespace gloomward
