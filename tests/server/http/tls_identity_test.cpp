#include <filesystem>
#include <gtest/gtest.h>
#include <latch>
#include <string>
#include <thread>
#include <vector>

#include "server/http/TlsIdentity.h"
#include "server/util/Files.h"
#include "tests/server/support/TempFolder.h"

namespace gloomward::server {
namespace {

TlsFiles filesIn(const std::filesystem::path& folder) {
  return {folder / "server-key.pem", folder / "server-cert.pem", folder / "server-key.pub.b64",
          folder / "server-tls.lock"};
}

// Server processes starting at once on a fresh data folder must all serve the one key clients pin.
TEST(TlsIdentity, startsRacingOnAFreshFolderAllServeTheOneIdentityKept) {
  const test::TempFolder folder;
  const TlsFiles files = filesIn(folder.path());
  constexpr int STARTS = 8;
  std::vector<std::string> served(STARTS);
  std::latch start(STARTS);
  std::vector<std::thread> starts;
  for (int i = 0; i < STARTS; ++i) {
    starts.emplace_back([&, i] {
      start.arrive_and_wait();
      served[i] = subjectPublicKeyBase64(loadOrCreateTlsIdentity(files).certificate.get());
    });
  }
  for (std::thread& each : starts) each.join();

  // Read back from the files alone: the key and certificate parse and belong together.
  const TlsIdentity kept = loadOrCreateTlsIdentity(files);
  const std::string keptKey = subjectPublicKeyBase64(kept.certificate.get());
  EXPECT_EQ(readFile(files.publicKey), keptKey + "\n");
  for (int i = 0; i < STARTS; ++i) EXPECT_EQ(served[i], keptKey) << "start " << i;
  for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
    EXPECT_EQ(entry.path().string().find(".tmp"), std::string::npos) << "left behind: " << entry.path();
  }
}

}  // namespace
}  // namespace gloomward::server
