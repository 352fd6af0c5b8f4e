/*
 * Tests the include scanner in two ways: once over the real source tree, which must yield no
 * violation, and once over small scratch trees holding a single file. Each row of the case table
 * names a path, the file's text and whether the scan should refuse it. ScratchTree writes that
 * file under the temp directory and removes the tree when the case ends.
 */
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

#include "LayerTable.h"

namespace fs = std::filesystem;

namespace {

std::string describe(const std::vector<layers::Violation>& violations) {
  std::ostringstream out;
  for (const auto& v : violations)
    out << v.file << ":" << v.line << ": includes \"" << v.included << "\": " << v.why << "\n";
  return out.str();
}

// A scratch tree with one file per entry, each holding the given text.
class ScratchTree {
 public:
  // Clears what an interrupted run may have left. The folder itself appears only with the first
  // file() call, which must come before a scan because directory_iterator throws on a missing
  // path.
  explicit ScratchTree(const std::string& name) : root_(fs::temp_directory_path() / name) { fs::remove_all(root_); }
  ~ScratchTree() { fs::remove_all(root_); }
  ScratchTree& file(const std::string& path, const std::string& text) {
    fs::create_directories((root_ / path).parent_path());
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // scan opens the file.
    std::ofstream(root_ / path) << text;
    return *this;
  }
  const fs::path& root() const { return root_; }

 private:
  fs::path root_;
};

}  // namespace

TEST(Layers, theTreeIncludesOnlyWhatEachLayerMayUse) {
  // The macro is a path set by the build; a failure prints one line per refused include.
  auto violations = layers::findLayerViolations(GLOOMWARD_SOURCE_DIR);
  EXPECT_TRUE(violations.empty()) << describe(violations);
}

struct Case {
  const char* name;
  const char* file;
  const char* text;
  bool refused;
};

class LayerCases : public testing::TestWithParam<Case> {};

TEST_P(LayerCases, anIncludeIsJudgedByTheTable) {
  const Case& c = GetParam();
  // The case's name makes the folder its own, so cases running side by side do not delete each
  // other's files.
  ScratchTree tree(std::string("gloomward-layers-") + c.name);
  tree.file(c.file, c.text);
  auto violations = layers::findLayerViolations(tree.root());
  // Only the presence of a violation is compared, not its reason; that lets unknownFolder, whose
  // text has no include, share this body.
  EXPECT_EQ(!violations.empty(), c.refused) << describe(violations);
}

// The last argument turns each row's name into the test's name, so names must be unique and hold
// only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Table, LayerCases,
    testing::Values(Case{"netUsesUi", "net/Transport.cpp", "#include \"ui/DialogUtil.h\"\n", true},
                    Case{"uiUsesNet", "ui/DialogUtil.cpp", "#include \"net/GameResponse.h\"\n", false},
                    Case{"servicesUseBoot", "services/X.cpp", "  #  include \"boot/GameStartService.h\"\n", true},
                    Case{"rulesUseModel", "rules/Levels.cpp", "#include \"model/PlayerChar.h\"\n", false},
                    Case{"rulesUseEngine", "rules/Levels.cpp", "#include \"engine/core/Log.h\"\n", true},
                    Case{"serverUsesRules", "server/game/X.cpp", "#include \"rules/Levels.h\"\n", false},
                    Case{"serverUsesServices", "server/game/X.cpp", "#include \"services/CharService.h\"\n", true},
                    Case{"mapUsesBattle", "map/X.cpp", "#include \"battle/Fight.h\"\n", true},
                    Case{"sceneUsesAnotherScene", "scenes/home/X.cpp", "#include \"scenes/splash/SplashScene.h\"\n",
                         true},
                    Case{"sceneRegistry", "scenes/GameScenes.cpp", "#include \"scenes/home/HomeScene.h\"\n", false},
                    Case{"sdlOutsideEngine", "ui/X.cpp", "#include <SDL.h>\n", true},
                    Case{"luaInRules", "rules/lua/X.cpp", "#include <lua.hpp>\n", false},
                    Case{"luaInBattle", "battle/X.cpp", "#include <lua.hpp>\n", true},
                    Case{"unknownFolder", "gadgets/X.cpp", "int x;\n", true}),
    [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });
