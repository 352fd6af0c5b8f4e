/*
 * Checks where the client's server settings come from: values built in, then a config file, then
 * environment variables, each overriding the one before. Every test changes the file or the
 * environment through the fixture and asks again in the same process. Unusable values must fall
 * back to the next source down and leave a warning, which the tests collect through a log sink.
 */
#include <gtest/gtest.h>
#include <vector>

#include "SettingsEnvironment.h"
#include "engine/core/Log.h"
#include "net/CustomCertificateHandler.h"
#include "net/ServerSettings.h"
#include "net/URL.h"

namespace gloomward {
namespace {

class ServerSettingsOrder : public ::testing::Test {
 protected:
  nettest::SettingsEnvironment environment;
};

TEST_F(ServerSettingsOrder, theBuildThenTheConfigFileThenTheEnvironment) {
  const ServerSettings build = ServerSettings::build();
  // Searching backwards from position 0 can match only at the start, so this is a prefix test.
  EXPECT_EQ(build.url.rfind("https://", 0), 0u) << build.url;
  EXPECT_EQ(URL::IP_PROD, build.url);
  EXPECT_EQ(URL::WS_URL(), build.url);
  EXPECT_EQ(CustomCertificateHandler::PUB_KEY(), build.pinnedKey);

  environment.writeConfig(R"({"url": "https://file.example:9000/", "pinnedKey": "FILEKEY"})");
  // The getters are asked again after each change, so a value kept from the first read would fail
  // here.
  EXPECT_EQ(URL::WS_URL(), "https://file.example:9000") << "a trailing slash is dropped";
  EXPECT_EQ(CustomCertificateHandler::PUB_KEY(), "FILEKEY");

  setenv("GLOOMWARD_SERVER_URL", "https://env.example:9001", 1);
  setenv("GLOOMWARD_PINNED_KEY", "ENVKEY", 1);
  EXPECT_EQ(URL::WS_URL(), "https://env.example:9001");
  EXPECT_EQ(CustomCertificateHandler::PUB_KEY(), "ENVKEY");

  // Only the key's variable is emptied, and the key falls back to the file, not to the build.
  setenv("GLOOMWARD_PINNED_KEY", "", 1);
  EXPECT_EQ(CustomCertificateHandler::PUB_KEY(), "FILEKEY") << "an empty variable does not override";
}

TEST_F(ServerSettingsOrder, aBrokenConfigFileIsIgnoredWithOneWarningNamingIt) {
  std::vector<std::string> warnings;
  engine::Log::setEcho(false);
  // The sink writes to a local vector, so it must be removed before the test returns. The checks
  // before the removal are EXPECTs, which do not return early.
  const int sink = engine::Log::addSink([&](engine::LogLevel level, std::string_view line) {
    if (level == engine::LogLevel::Warning) warnings.emplace_back(line);
  });
  environment.writeConfig(R"({"url": 42})");
  EXPECT_EQ(ServerSettings::effective().url, ServerSettings::build().url);
  // The repeated read is deliberate: the same broken file must not be warned about twice.
  EXPECT_EQ(ServerSettings::effective().url, ServerSettings::build().url);
  engine::Log::removeSink(sink);
  engine::Log::setEcho(true);

  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find(ServerSettings::configFile().string()), std::string::npos) << warnings[0];
}

// The two limits in seconds, each read like the other settings and only in range.
struct Limit {
  const char* key;       // in server.json
  const char* variable;  // in the environment
  // A pointer to member lets one test body read either limit with ".*".
  long ServerSettings::*field;
};

void PrintTo(const Limit& limit, std::ostream* out) { *out << limit.key; }

class ServerSettingsLimit : public ServerSettingsOrder, public ::testing::WithParamInterface<Limit> {};

TEST_P(ServerSettingsLimit, isReadLikeTheOthersAndOnlyInRange) {
  const Limit& limit = GetParam();
  std::vector<std::string> warnings;
  engine::Log::setEcho(false);
  const int sink = engine::Log::addSink([&](engine::LogLevel level, std::string_view line) {
    if (level == engine::LogLevel::Warning) warnings.emplace_back(line);
  });
  const long built = ServerSettings::build().*limit.field;
  EXPECT_EQ(ServerSettings::effective().*limit.field, built);

  environment.writeConfig("{\"" + std::string(limit.key) + "\": 3}");
  EXPECT_EQ(ServerSettings::effective().*limit.field, 3);
  setenv(limit.variable, "2", 1);
  EXPECT_EQ(ServerSettings::effective().*limit.field, 2);

  // Zero and a negative number, a fraction, a word and a number above the range. Each must give
  // the file's 3, not the 2 read from the variable just before.
  for (const char* wrong : {"0", "-1", "2.5", "soon", "3601"}) {
    setenv(limit.variable, wrong, 1);
    EXPECT_EQ(ServerSettings::effective().*limit.field, 3) << wrong << " is ignored; the file's value holds";
  }
  // With the variable gone the file is the only source above the build, so its quoted "5" must
  // lead back to the built value.
  unsetenv(limit.variable);
  environment.writeConfig("{\"" + std::string(limit.key) + "\": \"5\"}");
  EXPECT_EQ(ServerSettings::effective().*limit.field, built) << "a text is not a number of seconds";
  engine::Log::removeSink(sink);
  engine::Log::setEcho(true);

  // Five rejected variable values and one rejected file value make six, in that order: index 0
  // names the variable and index 5 the file.
  ASSERT_EQ(warnings.size(), 6u);
  EXPECT_NE(warnings[0].find(limit.variable), std::string::npos) << warnings[0];
  EXPECT_NE(warnings[5].find(ServerSettings::configFile().string()), std::string::npos) << warnings[5];
}

INSTANTIATE_TEST_SUITE_P(Limits, ServerSettingsLimit,
                         ::testing::Values(Limit{"stallTimeoutSeconds", "GLOOMWARD_STALL_TIMEOUT_SECONDS",
                                                 &ServerSettings::stallTimeoutSeconds},
                                           Limit{"idleConnectionSeconds", "GLOOMWARD_IDLE_CONNECTION_SECONDS",
                                                 &ServerSettings::idleConnectionSeconds}),
                         [](const auto& info) { return std::string(info.param.key); });

}  // namespace
}  // namespace gloomward
