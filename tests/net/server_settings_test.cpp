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

}  // namespace
}  // namespace gloomward
