#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "platform/WebPage.h"

namespace {

class WebPage : public ::testing::Test {
 protected:
  std::vector<std::string> opened;
  std::vector<std::string> lines;
  int sink = 0;

  void SetUp() override {
    engine::Log::setEcho(false);
    sink = engine::Log::addSink([this](engine::LogLevel, std::string_view line) { lines.emplace_back(line); });
    platform::setWebPageOpener([this](const std::string& url) {
      opened.push_back(url);
      return true;
    });
  }
  void TearDown() override {
    platform::setWebPageOpener({});
    engine::Log::removeSink(sink);
    engine::Log::setEcho(true);
  }
};

TEST_F(WebPage, webAddressesAreOpenedAndLogged) {
  EXPECT_TRUE(platform::openWebPage("https://example.com/support?lang=pt"));
  EXPECT_TRUE(platform::openWebPage("http://example.com"));
  EXPECT_EQ(opened, (std::vector<std::string>{"https://example.com/support?lang=pt", "http://example.com"}));
  EXPECT_EQ(lines.front(), "Opening web page: https://example.com/support?lang=pt");
}

// Addresses that would make the browser launcher read a file, run a script or take an option.
TEST_F(WebPage, anythingButAWebAddressIsRefused) {
  for (const char* url :
       {"file:///etc/passwd", "--help", "javascript:alert(1)", "", "ftp://example.com", " https://x"}) {
    EXPECT_FALSE(platform::openWebPage(url)) << url;
  }
  EXPECT_TRUE(opened.empty());
}

}  // namespace
