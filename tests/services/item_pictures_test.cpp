/*
 * Checks how an item, an ingot and a race turn into a picture path. The fixture writes three files
 * into a temporary resource tree and then starts an engine on it. A successful lookup returns the
 * path without its extension; a failed one throws, and a helper turns the exception into text to
 * compare.
 */
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>
#include <string>
#include <unistd.h>

#include "engine/core/Engine.h"
#include "model/ItemDetails.h"
#include "services/IngotType.h"
#include "services/ItemQueries.h"
#include "services/RaceType.h"

namespace {

// An engine whose resource tree holds only the pictures the test names, so each lookup shows
// the path it asked for.
class PictureTree : public ::testing::Test {
 protected:
  // The process id keeps test processes that run at the same time out of each other's tree.
  std::filesystem::path root =
      std::filesystem::temp_directory_path() / ("gloomward-item-pictures-" + std::to_string(::getpid()));

  void SetUp() override {
    for (const char* picture : {"Items/swo/sword1.png", "Items/ingot/rare.png", "monster-imgs/pvp_dwarf_m.png"}) {
      std::filesystem::create_directories((root / picture).parent_path());
      // The content is no real image; the lookups here just need the file to exist.
      std::ofstream(root / picture) << "png";
    }
    engine = std::make_unique<engine::Engine>(engine::EngineConfig{root, {1080, 1920}});
  }

  void TearDown() override {
    // The engine goes first because it was built on this directory.
    engine.reset();
    std::filesystem::remove_all(root);
  }

  std::unique_ptr<engine::Engine> engine;
};

std::string missing(const std::function<void()>& call) {
  try {
    call();
  } catch (const std::runtime_error& error) {
    return error.what();
  }
  return "found";
}

TEST_F(PictureTree, anItemPictureLiesInTheFolderOfItsMainType) {
  gloomward::ItemDetails sword;
  sword.id = "s-1";
  sword.type = {"swo", "2h"};
  sword.img = "sword1";
  EXPECT_EQ(gloomward::GetSprite(sword), "Items/swo/sword1");
  // The first type code names the folder, so swapping the two codes moves the lookup to 2h, where
  // no picture lies.
  sword.type = {"2h", "swo"};
  EXPECT_EQ(missing([&] { gloomward::GetSprite(sword); }), "Image not found location=Items/2h/sword1");
}

TEST_F(PictureTree, anIngotPictureLiesInTheIngotFolder) {
  EXPECT_EQ(gloomward::IngotType::RARE.GetSprite(), "Items/ingot/rare");
  EXPECT_EQ(missing([] { gloomward::IngotType::EPIC.GetSprite(); }), "Image not found location=Items/ingot/epic");
}

TEST_F(PictureTree, aRaceFigureLiesUnderMonsterImagesByItsPvpName) {
  // true asks for the _m figure and false for _f; the tree holds just the first.
  EXPECT_EQ(gloomward::RaceType::DWARF.GetSprite(true), "monster-imgs/pvp_dwarf_m");
  EXPECT_EQ(missing([] { gloomward::RaceType::DWARF.GetSprite(false); }),
            "Image not found location=monster-imgs/pvp_dwarf_f");
}

}  // namespace
