#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>

#include "model/Json.h"
#include "model/Skill.h"
#include "services/SkillQueries.h"

namespace {

// Every skill the server ships has its picture drawn by the build, in the folder of its tree;
// a cell would otherwise fall back to the plain skill-book picture.
TEST(SkillPictures, everyShippedSkillHasItsPictureInItsTreesFolder) {
  const std::filesystem::path resources = std::getenv("GLOOMWARD_RESOURCES");
  std::ifstream in(std::filesystem::path(GLOOMWARD_SOURCE_DIR) / "server/content/skills.json");
  for (const auto& entry : gloomward::Json::parse(in)) {
    const auto skill = entry.get<gloomward::Skill>();
    const std::string path = gloomward::GetSprite(skill);
    EXPECT_TRUE(std::filesystem::exists(resources / (path + ".png"))) << path;
  }
  gloomward::Skill stray;
  stray.id = "x";
  stray.tree = "xyz";
  EXPECT_THROW(gloomward::GetSprite(stray), std::runtime_error);
}

}  // namespace
