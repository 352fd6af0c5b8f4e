#pragma once

#include <chrono>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

#include "tests/server/support/PinnedClient.h"
#include "tests/server/support/RawConnection.h"
#include "tests/server/support/ServerProcess.h"
#include "tests/server/support/TempFolder.h"

namespace gloomward::test {

// A real server started with the limits a test sets, and what a test asks of it.
class ServedFrontEnd : public ::testing::Test {
 protected:
  void serve(const std::vector<std::string>& flags) { server_ = std::make_unique<ServerProcess>(data_.path(), flags); }

  int port() const { return server_->port(); }
  // A fresh HTTPS connection that checks the pinned key, as the game does.
  std::unique_ptr<PinnedClient> client() const {
    return std::make_unique<PinnedClient>(server_->port(), server_->pinnedKey());
  }
  // How long a GET "/time" on a new connection takes to answer 200; fails the test otherwise.
  std::chrono::milliseconds timeOfNewTimeRequest() const {
    const auto start = std::chrono::steady_clock::now();
    const auto answer = client()->get("/time");
    const auto taken = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
    EXPECT_TRUE(answer && answer->status == 200) << server_->output();
    return taken;
  }

  TempFolder data_;
  std::unique_ptr<ServerProcess> server_;
};

// Loopback addresses to be many clients from: 127.0.<block>.1, .2, ...
inline std::string clientAddress(int block, int index) {
  return "127.0." + std::to_string(block) + "." + std::to_string(index + 1);
}

}  // namespace gloomward::test
