/*
 * Tests which certificates CustomCertificateHandler accepts for a given pinned key. Each check
 * puts the key into the environment, builds a new handler and hands it a certificate as DER, so
 * one test can go through many pairs of key and certificate. A last test leaves the key out and
 * reads the log.
 */
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "SettingsEnvironment.h"
#include "TestCertificate.h"
#include "engine/core/Log.h"
#include "net/CustomCertificateHandler.h"

namespace gloomward {
namespace {

using nettest::TestCertificate;

class CertificatePinning : public ::testing::Test {
 protected:
  nettest::SettingsEnvironment environment;
  const TestCertificate& server = TestCertificate::shared();

  bool accepts(const std::string& pinned, const std::vector<std::uint8_t>& presented) {
    // Replaces the value an earlier call set, so each call stands for itself.
    setenv("GLOOMWARD_PINNED_KEY", pinned.c_str(), 1);
    return CustomCertificateHandler().ValidateCertificate(presented);
  }
};

TEST_F(CertificatePinning, acceptsOnlyTheCertificateWhoseKeyIsPinned) {
  // 294 bytes of DER make 98 groups of three, and 98 * 4 = 392 characters without padding.
  EXPECT_EQ(server.pinnedKey.size(), 392u) << "2048-bit RSA SubjectPublicKeyInfo";
  EXPECT_TRUE(accepts(server.pinnedKey, server.der));
  EXPECT_TRUE(accepts(nettest::inLinesOf64(server.pinnedKey), server.der)) << "the key in lines of 64";

  EXPECT_FALSE(accepts(nettest::withOneByteChanged(server.pinnedKey), server.der));
  EXPECT_FALSE(accepts(TestCertificate::make().pinnedKey, server.der)) << "another server's key";
  // From here on the pinned key is the right one and the certificate bytes are damaged: cut in
  // half, empty, or followed by one extra byte.
  auto truncated = server.der;
  truncated.resize(truncated.size() / 2);
  EXPECT_FALSE(accepts(server.pinnedKey, truncated));
  EXPECT_FALSE(accepts(server.pinnedKey, {}));
  auto trailing = server.der;
  trailing.push_back(0);
  EXPECT_FALSE(accepts(server.pinnedKey, trailing)) << "bytes after the certificate";
}

// The only test that meets an empty key, so the one warning of the run is its own.
TEST_F(CertificatePinning, noPinnedKeyRefusesEveryCertificateAndSaysOnceWhatToSet) {
  unsetenv("GLOOMWARD_PINNED_KEY");
  if (!CustomCertificateHandler::PUB_KEY().empty()) GTEST_SKIP() << "this build pins a key";
  std::vector<std::string> errors;
  engine::Log::setEcho(false);
  // The sink holds errors by reference, so it is removed before the test ends. The checks in
  // between are EXPECTs, which do not return early and skip that.
  const int sink = engine::Log::addSink([&](engine::LogLevel level, std::string_view line) {
    if (level == engine::LogLevel::Error) errors.emplace_back(line);
  });
  EXPECT_FALSE(CustomCertificateHandler().ValidateCertificate(server.der));
  EXPECT_FALSE(CustomCertificateHandler().ValidateCertificate(server.der));
  engine::Log::removeSink(sink);
  engine::Log::setEcho(true);

  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("GLOOMWARD_PINNED_KEY"), std::string::npos) << errors[0];
}

}  // namespace
}  // namespace gloomward
