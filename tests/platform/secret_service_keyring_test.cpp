// Runs under with-keyring.sh: a gnome-keyring daemon in a D-Bus session of its own.
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "FilesContaining.h"
#include "Process.h"
#include "engine/core/Log.h"
#include "platform/SecretServiceStore.h"

namespace {

// One test searches the files under the home folder for this exact text, so it must be a value
// that would not turn up there by chance.
constexpr const char* DEVICE_PASSWORD = "Zk3q9VbT0rWm8uXc2yLp5sNd7fHj1gAe4iOo6RtYwQE=";

// What another launch of the game would read, from a process of its own.
testsupport::ProcessResult probe(const std::string& key) { return testsupport::runProcess(CREDENTIAL_PROBE, {key}); }

// Collects each log line above or below Info while a test runs and fails the test in TearDown if
// there was one, so a store that quietly fell back with a warning does not pass.
class SecretServiceKeyring : public ::testing::Test {
 protected:
  std::vector<std::string> warnings;
  int sink = 0;

  void SetUp() override {
    // A fatal failure here keeps the test body from running, so nothing is stored in a keyring
    // that was not set up for these tests.
    ASSERT_NE(std::getenv("GLOOMWARD_TEST_KEYRING"), nullptr)
        << "this program needs a keyring of its own: run it as tests/platform/with-keyring.sh PROGRAM (ctest does)";
    engine::Log::setEcho(false);
    sink = engine::Log::addSink([this](engine::LogLevel level, std::string_view line) {
      if (level != engine::LogLevel::Info) warnings.emplace_back(line);
    });
  }
  void TearDown() override {
    // The sink's lambda holds `this`, so it must be gone before the fixture is destroyed.
    engine::Log::removeSink(sink);
    engine::Log::setEcho(true);
    EXPECT_EQ(warnings, std::vector<std::string>{}) << "the keyring was reachable all along";
  }
};

TEST_F(SecretServiceKeyring, aStoredValueIsReadByANewStoreAndByAnotherProcess) {
  {
    // This store is destroyed before the next one is made, so the value read below cannot come
    // from its memory.
    platform::SecretServiceStore store;
    store.set("password", DEVICE_PASSWORD);
    EXPECT_FALSE(store.inMemoryOnly());
  }
  platform::SecretServiceStore fresh;
  EXPECT_EQ(fresh.get("password"), DEVICE_PASSWORD);
  auto other = probe("password");
  // The probe exits with 0 when it finds the value and prints it bare, without a line break.
  EXPECT_EQ(other.exitCode, 0) << other.output;
  EXPECT_EQ(other.output, DEVICE_PASSWORD);

  // The keyring keeps its own files; the secret is not in any of them, nor elsewhere, in the clear.
  const char* home = std::getenv("HOME");
  ASSERT_NE(home, nullptr);
  EXPECT_EQ(filesContaining(home, DEVICE_PASSWORD), std::vector<std::filesystem::path>{});
  // The tests share one keyring, so each removes the keys it has set.
  fresh.remove("password");
}

TEST_F(SecretServiceKeyring, aNewValueReplacesTheOldOneAndKeysStayApart) {
  platform::SecretServiceStore store;
  store.set("password", "old value");
  store.set("password", "new välue with spaces");
  store.set("other", "untouched");
  platform::SecretServiceStore fresh;
  EXPECT_EQ(fresh.get("password"), "new välue with spaces");
  EXPECT_EQ(fresh.get("other"), "untouched");
  EXPECT_EQ(probe("password").output, "new välue with spaces");
  store.remove("password");
  store.remove("other");
}

TEST_F(SecretServiceKeyring, aRemovedValueIsGoneForEveryone) {
  platform::SecretServiceStore store;
  store.set("password", DEVICE_PASSWORD);
  store.set("other", "stays");
  store.remove("password");
  store.remove("password");  // nothing left to remove: no error
  // A new store shows that the value left the keyring itself and not just the memory of the store
  // that removed it.
  platform::SecretServiceStore fresh;
  EXPECT_EQ(fresh.get("password"), std::nullopt);
  EXPECT_EQ(fresh.get("other"), "stays");
  EXPECT_EQ(probe("password").exitCode, 3) << "3: the service answered that there is no such value";
  store.remove("other");
}

}  // namespace
