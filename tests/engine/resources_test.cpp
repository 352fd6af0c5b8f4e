#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/Resources.h"

using engine::Resources;

class ResourcesTest : public ::testing::Test {
 protected:
  std::filesystem::path root = std::filesystem::temp_directory_path() / "gloomward-resources-test";
  void SetUp() override {
    std::filesystem::create_directories(root / "Multilanguage");
    std::filesystem::create_directories(root / "LUA");
    std::ofstream(root / "Multilanguage" / "resource.xml") << "<resources/>";
    std::ofstream(root / "LUA" / "core.txt") << "return 1";
    std::ofstream(root.parent_path() / "outside.txt") << "secret";
  }
  void TearDown() override { std::filesystem::remove_all(root); }
};

TEST_F(ResourcesTest, textsAreFoundByNameWithOrWithoutTheirExtension) {
  Resources resources(root);
  EXPECT_EQ(resources.text("Multilanguage/resource"), "<resources/>");
  EXPECT_EQ(resources.text("LUA/core.txt"), "return 1");
  EXPECT_FALSE(resources.text("LUA/missing"));
}

TEST_F(ResourcesTest, namesThatLeaveTheRootFindNothing) {
  Resources resources(root);
  for (const char* path : {"../outside.txt", "../outside", "LUA/../../outside", "/etc/passwd", "LUA\\..\\x", ""})
    EXPECT_FALSE(resources.text(path)) << path;
}
