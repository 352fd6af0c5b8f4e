#include <filesystem>
#include <fstream>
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

// The game's own pages, in the built resource tree.
TEST_F(WebPage, aLocalHtmlFileOpensAsAnEncodedFileUrl) {
  const auto folder = std::filesystem::temp_directory_path() / "gloomward web page";
  std::filesystem::create_directories(folder);
  const auto page = folder / "help-pt ç.html";
  std::ofstream(page) << "<html></html>";

  EXPECT_TRUE(platform::openLocalPage(page));
  // The temporary folder's own path has no character to encode.
  const std::string expected =
      "file://" + std::filesystem::temp_directory_path().string() + "/gloomward%20web%20page/help-pt%20%C3%A7.html";
  EXPECT_EQ(opened, std::vector<std::string>{expected});
  EXPECT_EQ(lines.back(), "Opening page: " + expected);

  // A relative path, a missing page, a folder, and a file of another kind are refused.
  const auto script = folder / "run.desktop";
  std::ofstream(script) << "[Desktop Entry]";
  for (const std::filesystem::path& refused :
       {std::filesystem::path("help.html"), folder / "missing.html", folder, script}) {
    EXPECT_FALSE(platform::openLocalPage(refused)) << refused;
  }
  EXPECT_EQ(opened.size(), 1u);
  std::filesystem::remove_all(folder);
}

}  // namespace
