/*
 * Checks the credential stores through their shared get, set and remove calls: the one in memory,
 * the choice made from a setting, and the secret service one when no session bus can be reached.
 * Warnings are part of the expected behaviour, so a log sink collects them while a test runs.
 * Tests that depend on environment variables change them through ScopedEnvironment, which keeps
 * the changes from reaching later tests in the same process.
 */
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "FilesContaining.h"
#include "Process.h"
#include "ScopedEnvironment.h"
#include "engine/core/Log.h"
#include "platform/CredentialStore.h"
#include "platform/MemoryCredentialStore.h"
#include "platform/PreferenceStore.h"
#include "platform/SecretServiceStore.h"

namespace {

constexpr const char* DEVICE_PASSWORD = "Zk3q9VbT0rWm8uXc2yLp5sNd7fHj1gAe4iOo6RtYwQE=";

// Log lines of one test, kept quiet.
class LogLines {
 public:
  LogLines() {
    engine::Log::setEcho(false);
    // The sink holds a pointer to this object, so the destructor has to unregister it before the
    // vectors are gone.
    sink_ = engine::Log::addSink([this](engine::LogLevel level, std::string_view line) {
      all.emplace_back(line);
      if (level == engine::LogLevel::Warning) warnings.emplace_back(line);
    });
  }
  ~LogLines() {
    engine::Log::removeSink(sink_);
    engine::Log::setEcho(true);
  }
  std::vector<std::string> all;
  std::vector<std::string> warnings;

 private:
  int sink_ = 0;
};

}  // namespace

TEST(MemoryCredentialStore, keepsReplacesAndForgetsValuesByKey) {
  platform::MemoryCredentialStore store;
  EXPECT_EQ(store.get("password"), std::nullopt);
  store.set("password", "first");
  store.set("password", "second");
  store.set("other", "");
  EXPECT_EQ(store.get("password"), "second");
  EXPECT_EQ(store.get("other"), "") << "an empty value is a value, not an absent one";
  store.remove("password");
  store.remove("never-set");
  EXPECT_EQ(store.get("password"), std::nullopt);
  EXPECT_EQ(store.get("other"), "");
}

TEST(CredentialStoreSetting, namesTheStore) {
  struct Case {
    const char* value;
    bool memory;
    bool warns;
  };
  // Unset and empty choose the secret service silently. A name that is not known chooses it too,
  // but with one warning, and names are case sensitive: "Memory" is not "memory".
  for (const Case& c : {Case{nullptr, false, false}, Case{"", false, false}, Case{"secret-service", false, false},
                        Case{"memory", true, false}, Case{"Memory", false, true}, Case{"file", false, true}}) {
    // A new log for each case, so the count of warnings starts at zero.
    LogLines log;
    auto store = platform::CredentialStore::forSetting(c.value);
    std::string shown = c.value ? c.value : "(unset)";
    EXPECT_EQ(dynamic_cast<platform::MemoryCredentialStore*>(store.get()) != nullptr, c.memory) << shown;
    EXPECT_EQ(dynamic_cast<platform::SecretServiceStore*>(store.get()) != nullptr, !c.memory) << shown;
    EXPECT_EQ(log.warnings.size(), c.warns ? 1u : 0u) << shown;
  }
}

TEST(CredentialStoreSetting, currentFollowsTheEnvironment) {
  ScopedEnvironment env;
  env.set(platform::CREDENTIALS_SETTING, "memory");
  // Dropping the current store makes the next current() choose one from the variable, which
  // therefore has to be set first.
  platform::CredentialStore::setCurrent(nullptr);
  platform::CredentialStore::current().set("password", DEVICE_PASSWORD);
  EXPECT_NE(dynamic_cast<platform::MemoryCredentialStore*>(&platform::CredentialStore::current()), nullptr);
  EXPECT_EQ(platform::CredentialStore::current().get("password"), DEVICE_PASSWORD);
  // The store holding the password is dropped, so the next current() chooses again.
  platform::CredentialStore::setCurrent(nullptr);
}

// A desktop with no session bus at all: the store must still work for the run, say so once,
// and leave nothing of the secret on disk.
class SecretServiceWithoutBus : public ::testing::Test {
 protected:
  // Declared first and so destroyed last: the variables pointing into the folder are put back
  // before it goes.
  testsupport::TempFolder home{"gloomward-nobus"};
  ScopedEnvironment env;
  LogLines log;

  void SetUp() override {
    // No socket exists at this path in the new folder, so connecting fails even on a machine where
    // a desktop session is running.
    env.set("DBUS_SESSION_BUS_ADDRESS", "unix:path=" + (home.path() / "no-bus-here").string());
    // The home, configuration and data folders all lie inside the temporary one, so a file written
    // through them is covered by the search for the password at the end.
    env.set("HOME", home.path().string());
    env.set("XDG_CONFIG_HOME", (home.path() / "config").string());
    env.set("XDG_DATA_HOME", (home.path() / "data").string());
    env.set("GLOOMWARD_CONFIG_DIR", (home.path() / "config" / "gloomward").string());
  }
  std::size_t noServiceWarnings() const {
    std::size_t n = 0;
    for (auto& w : log.warnings) n += w.starts_with("No secret service is running (");
    return n;
  }
};

TEST_F(SecretServiceWithoutBus, warnsOnceAndKeepsTheValueForTheRunOnly) {
  platform::SecretServiceStore store;
  EXPECT_EQ(store.get("password"), std::nullopt);
  store.set("password", DEVICE_PASSWORD);
  store.set("email-hint", "kept too");
  EXPECT_EQ(store.get("password"), DEVICE_PASSWORD);
  store.remove("email-hint");
  EXPECT_EQ(store.get("email-hint"), std::nullopt);
  EXPECT_TRUE(store.inMemoryOnly());
  EXPECT_EQ(noServiceWarnings(), 1u);
  ASSERT_FALSE(log.warnings.empty());
  EXPECT_NE(log.warnings.front().find("kept in memory for this run only"), std::string::npos) << log.warnings.front();

  // The preferences are written as usual beside it; the secret must not be among them.
  platform::PreferenceStore preferences(platform::PreferenceStore::configFolder() / "preferences.json");
  preferences.setString("email", "player@example.com");

  // A second store stands for the next launch. It finds nothing, because the first kept the value
  // in its own memory.
  platform::SecretServiceStore nextLaunch;
  EXPECT_EQ(nextLaunch.get("password"), std::nullopt);
  EXPECT_EQ(filesContaining(home.path(), DEVICE_PASSWORD), std::vector<std::filesystem::path>{});
  for (auto& line : log.all) EXPECT_EQ(line.find(DEVICE_PASSWORD), std::string::npos) << line;
}
