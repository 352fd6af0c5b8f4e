/*
 * Checks that texts are read by name from a resource root and that no name reaches beyond it,
 * using a folder tree made before each test and removed after it.
 */
#include "engine/core/Resources.h"

#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>

using engine::Resources;

// A resource folder of its own in a temporary folder of its own: tests run in parallel.
class ResourcesTest : public ::testing::Test {
 protected:
  std::filesystem::path base;
  std::filesystem::path root;
  void SetUp() override {
    // mkdtemp overwrites the trailing X characters in place, so `pattern` holds the real path
    // afterwards.
    std::string pattern = (std::filesystem::temp_directory_path() / "gloomward-resources-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    base = pattern;
    root = base / "resources";
    std::filesystem::create_directories(root / "Multilanguage");
    std::filesystem::create_directories(root / "LUA");
    std::ofstream(root / "Multilanguage" / "resource.xml") << "<resources/>";
    std::ofstream(root / "LUA" / "core.txt") << "return 1";
    // This file really exists beside the root, so a name that got out would find something.
    std::ofstream(base / "outside.txt") << "secret";
  }
  void TearDown() override { std::filesystem::remove_all(base); }
};

TEST_F(ResourcesTest, textsAreFoundByNameWithOrWithoutTheirExtension) {
  Resources resources(root);
  EXPECT_EQ(resources.text("Multilanguage/resource"), "<resources/>");
  EXPECT_EQ(resources.text("LUA/core.txt"), "return 1");
  EXPECT_FALSE(resources.text("LUA/missing"));
}

TEST_F(ResourcesTest, namesThatLeaveTheRootFindNothing) {
  Resources resources(root);
  // Joining an absolute path onto the root with std::filesystem would replace the root entirely.
  for (const char* path : {"../outside.txt", "../outside", "LUA/../../outside", "/etc/passwd", "LUA\\..\\x", ""})
    EXPECT_FALSE(resources.text(path)) << path;
}
