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
  EXPECT_EQ(build.url.rfind("https://", 0), 0u) << build.url;
  EXPECT_EQ(URL::IP_PROD, build.url);
  EXPECT_EQ(URL::WS_URL(), build.url);
  EXPECT_EQ(CustomCertificateHandler::PUB_KEY(), build.pinnedKey);

  environment.writeConfig(R"({"url": "https://file.example:9000/", "pinnedKey": "FILEKEY"})");
  EXPECT_EQ(URL::WS_URL(), "https://file.example:9000") << "a trailing slash is dropped";
  EXPECT_EQ(CustomCertificateHandler::PUB_KEY(), "FILEKEY");

  setenv("GLOOMWARD_SERVER_URL", "https://env.example:9001", 1);
  setenv("GLOOMWARD_PINNED_KEY", "ENVKEY", 1);
  EXPECT_EQ(URL::WS_URL(), "https://env.example:9001");
  EXPECT_EQ(CustomCertificateHandler::PUB_KEY(), "ENVKEY");

  setenv("GLOOMWARD_PINNED_KEY", "", 1);
  EXPECT_EQ(CustomCertificateHandler::PUB_KEY(), "FILEKEY") << "an empty variable does not override";
}

TEST_F(ServerSettingsOrder, aBrokenConfigFileIsIgnoredWithOneWarningNamingIt) {
  std::vector<std::string> warnings;
  engine::Log::setEcho(false);
  const int sink = engine::Log::addSink([&](engine::LogLevel level, std::string_view line) {
    if (level == engine::LogLevel::Warning) warnings.emplace_back(line);
  });
  environment.writeConfig(R"({"url": 42})");
  EXPECT_EQ(ServerSettings::effective().url, ServerSettings::build().url);
  EXPECT_EQ(ServerSettings::effective().url, ServerSettings::build().url);
  engine::Log::removeSink(sink);
  engine::Log::setEcho(true);

  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find(ServerSettings::configFile().string()), std::string::npos) << warnings[0];
}

TEST_F(ServerSettingsOrder, theStallLimitIsReadLikeTheOthersAndOnlyInRange) {
  std::vector<std::string> warnings;
  engine::Log::setEcho(false);
  const int sink = engine::Log::addSink([&](engine::LogLevel level, std::string_view line) {
    if (level == engine::LogLevel::Warning) warnings.emplace_back(line);
  });
  const long built = ServerSettings::build().stallTimeoutSeconds;
  EXPECT_EQ(ServerSettings::effective().stallTimeoutSeconds, built);

  environment.writeConfig(R"({"stallTimeoutSeconds": 3})");
  EXPECT_EQ(ServerSettings::effective().stallTimeoutSeconds, 3);
  setenv("GLOOMWARD_STALL_TIMEOUT_SECONDS", "2", 1);
  EXPECT_EQ(ServerSettings::effective().stallTimeoutSeconds, 2);

  for (const char* wrong : {"0", "-1", "2.5", "soon", "3601"}) {
    setenv("GLOOMWARD_STALL_TIMEOUT_SECONDS", wrong, 1);
    EXPECT_EQ(ServerSettings::effective().stallTimeoutSeconds, 3) << wrong << " is ignored; the file's value holds";
  }
  unsetenv("GLOOMWARD_STALL_TIMEOUT_SECONDS");
  environment.writeConfig(R"({"stallTimeoutSeconds": "5"})");
  EXPECT_EQ(ServerSettings::effective().stallTimeoutSeconds, built) << "a text is not a number of seconds";
  engine::Log::removeSink(sink);
  engine::Log::setEcho(true);

  ASSERT_EQ(warnings.size(), 6u);
  EXPECT_NE(warnings[0].find("GLOOMWARD_STALL_TIMEOUT_SECONDS"), std::string::npos) << warnings[0];
  EXPECT_NE(warnings[5].find(ServerSettings::configFile().string()), std::string::npos) << warnings[5];
}

}  // namespace
}  // namespace gloomward
