// The server builds a win's player fighter from the character it keeps; a replay only matches the
// client's fight when both come to the same complete attribute set. Each case is computed by the
// client's own services and by the server, from one character.
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "model/GameParams.h"
#include "model/Json.h"
#include "repository/InventoryRepository.h"
#include "repository/ItemRepository.h"
#include "repository/MountRepository.h"
#include "repository/RelicRepository.h"
#include "repository/SkillsRepository.h"
#include "rules/Attributes.h"
#include "server/battle/CharacterFighter.h"
#include "server/battle/ServerLuaHost.h"
#include "server/catalogue/CatalogueLoader.h"
#include "server/game/PublicViews.h"
#include "services/AttributeService.h"
#include "services/CharService.h"

namespace gloomward::server {
namespace {

// Parses one file of the content folder as a JSON array and converts each entry to T. A file that
// cannot be opened leaves nothing to parse, so the parse throws instead of handing on an empty
// list.
template <typename T>
std::vector<T> content(const std::string& file) {
  std::ifstream in(std::string(GLOOMWARD_DEFAULT_CONTENT_DIR) + "/" + file);
  return Json::parse(in).get<std::vector<T>>();
}

// The fields are filled by position, and apart from id and primary they are the same for each
// item, so the cases differ only in what is worn and in which hand.
ItemInventory item(const std::string& id, const std::string& primary) {
  return {id, 0, primary, {"hp-3", "cri-1"}, 2, 1, false};
}

struct Case {
  const char* what;
  std::string race;
  int32_t exp;
  std::string mount;
  std::vector<std::string> skills;
  std::vector<int32_t> relics;
  std::vector<Slot> body;
  bool effectsApply;  // the complete set is more than race, level and items
};

class CharacterAttributesTest : public ::testing::TestWithParam<Case> {
 protected:
  static void SetUpTestSuite() {
    engine::Log::setEcho(false);
    catalogue_ = std::make_unique<Catalogue>(loadCatalogue(GLOOMWARD_DEFAULT_CONTENT_DIR));
    // One host for both sides: the same scripts and skills, and the hands of the character.
    LuaHost::install(std::make_unique<ServerLuaHost>(GLOOMWARD_DEFAULT_SCRIPTS_DIR, *catalogue_));
    // The client's services look things up in these repositories while the server is handed
    // catalogue_. Both are filled from the same folder, so a mismatch comes from the computing and
    // not from the content.
    ItemRepository::StoreItems(content<ItemDetails>("items.json"));
    SkillsRepository::StoreSkills(content<Skill>("skills.json"));
    MountRepository::StoreMounts(content<MountDetails>("mounts.json"));
    RelicRepository::StoreRelics(content<Relic>("relics.json"));
  }
  static void TearDownTestSuite() {
    // The host was built from a reference to the catalogue, so it is taken down before the
    // catalogue is freed.
    LuaHost::install(nullptr);
    catalogue_.reset();
  }

  static std::unique_ptr<Catalogue> catalogue_;
  engine::Engine engine_;
};

std::unique_ptr<Catalogue> CharacterAttributesTest::catalogue_;

TEST_P(CharacterAttributesTest, theServerComesToTheClientsCompleteAttributes) {
  const Case& c = GetParam();
  StoredCharacter character;
  character.record.id = "c-1";
  character.record.nm = "Aria";
  character.record.race = c.race;
  character.record.img = c.race + "_f";
  character.record.exp = c.exp;
  character.record.maxLevel = 50;
  character.record.mount = c.mount;
  for (const auto& skill : c.skills) character.record.skills.push_back({skill, 1});
  character.record.relics = c.relics;
  character.inventory.body = c.body;

  GameParams params;
  params.timePerEnergyMinutes = 5;
  params.timePerTicketMinutes = 30;
  // The client's side takes no argument later on: it works from what is stored here. The server's
  // side gets the same StoredCharacter directly, so a field set after this point would reach only
  // the server.
  CharService::StorePlayerChar(character.record, params);
  InventoryRepository::StoreInventory(character.inventory);
  // Has to stay in scope for both computations below, because one installed host serves both and
  // its scripts may ask what the character holds.
  const ServerLuaHost::Wearer wearer(character.inventory);
  const Attr client = AttributeService::GetPlayerCharAttr();
  const Attr server = characterAttr(character, *catalogue_);
  // Compared as JSON text, so a failure prints both complete sets and the differing attribute can
  // be read off.
  EXPECT_EQ(Json(server).dump(), Json(client).dump());
  // Equal sets alone would also pass if both sides left the effects out. Comparing with the plain
  // base set catches that: the two-dagger case must differ from it, and the one-dagger case, with
  // the same passive and relic 5, must equal it.
  const Attr base = GetBaseAttr(publicValues(character), character.record.maxLevel, *catalogue_);
  EXPECT_EQ(server != base, c.effectsApply) << "the effects ran, or did not, as the case says";
}

INSTANTIATE_TEST_SUITE_P(
    Characters, CharacterAttributesTest,
    ::testing::Values(
        Case{"a new character", "human", 0, "none", {}, {}, {{"han1", item("swo-rusty", "dmg-2")}}, false},
        Case{"mount, passives and relics that need nothing",
             "dwarf",
             40'000,
             "horse",
             {"war-toughness", "mag-arcane-mind", "war-heavy-strike"},
             {1, 2, 3},
             {{"hel", item("hel-leather", "def-4")}, {"han1", item("swo-iron", "dmg-5")}},
             true},
        Case{"two daggers: the dagger passive and relic apply",
             "elf",
             9'000,
             "wolf",
             {"ass-lethality", "ass-nimble"},
             {5, 4},
             {{"han1", item("dag-bone", "dmg-3")}, {"han2", item("dag-steel", "dmg-4")}},
             true},
        Case{"one dagger: neither applies",
             "orc",
             9'000,
             "none",
             {"ass-lethality"},
             {5},
             {{"han1", item("dag-bone", "dmg-3")}},
             false}),
    [](const auto& info) {
      // GoogleTest does not accept spaces or punctuation in a parameter name, so "a new character"
      // becomes "anewcharacter". Two descriptions that differ only in such signs would collide.
      // The cast is needed because isalnum is undefined for negative char values.
      std::string name = info.param.what;
      std::erase_if(name, [](char ch) { return !std::isalnum(static_cast<unsigned char>(ch)); });
      return name;
    });

}  // namespace
}  // namespace gloomward::server
