/*
 * Checks the functions the client lends to Lua scripts by running small chunks through LuaCore and
 * looking at the results, the repositories and the two logs. The fixture installs the client's
 * host and fills the skill and item catalogues before each test, since the scripts' answers depend
 * on them. Host, catalogues, inventory and log settings are shared by the whole process, so
 * teardown removes the host, the inventory and the log sink. The last test works without the
 * fixture because it needs an engine whose script folder is empty.
 */
#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include "battle/ClientLuaHost.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "model/Inventory.h"
#include "model/ItemDetails.h"
#include "platform/Audio.h"
#include "platform/PreferenceStore.h"
#include "repository/InventoryRepository.h"
#include "repository/ItemRepository.h"
#include "repository/SkillsRepository.h"
#include "rules/lua/LuaCore.h"
#include "rules/lua/LuaError.h"
#include "ui/LogDialog.h"
#include "ui/MultilanguageRepository.h"
#include "ui/MusicSingleton.h"

namespace gloomward {
namespace {

// The members set here have distinct values, so a swapped or missing one shows up when a script
// reads the entry back. `enable`, `cost` and `element` keep their defaults, which read as false, 0
// and an empty string.
Skill catalogueSkill(const std::string& id, std::vector<std::string> require) {
  Skill s;
  s.id = id;
  s.nm = {"Shield Bash", "Golpe de Escudo"};
  s.desc = {"Stuns", "Atordoa"};
  s.en = 4;
  s.tree = "war";
  s.tp = "a";
  s.uses = 2;
  s.cooldown = 6;
  s.effect = "hurt(p2, 5, 'Regular')";
  s.require = std::move(require);
  return s;
}

// The type is what a skill's requirement is tested against: an item of type "shi" meets the
// requirement "shield".
ItemDetails catalogueItem(const std::string& id, const std::string& type) {
  ItemDetails item;
  item.id = id;
  item.type = {type};
  item.tier = 1;
  item.r = 1;
  return item;
}

class LuaClientFunctionsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::setEcho(false);
    LogDialog::log.clear();
    ClientLuaHost::Install();
    platform::PreferenceStore::setCurrent(std::make_unique<platform::PreferenceStore>(preferences));
    MultilanguageRepository::LoadXML();
    SkillsRepository::StoreSkills({catalogueSkill("bash", {"shield"}), catalogueSkill("slash", {}),
                                   catalogueSkill("volley", {"bow", "shield"}), catalogueSkill("cleave", {"2h"})});
    ItemRepository::StoreItems({catalogueItem("buckler", "shi"), catalogueItem("sword", "swo")});
  }
  void TearDown() override {
    // The host outlives the fixture unless it is removed, and the next test would inherit it.
    LuaHost::install(nullptr);
    InventoryRepository::ClearInventory();
    engine::Log::removeSink(sink);
    std::filesystem::remove(preferences);
    engine::Log::setEcho(true);
  }

  static void wear(std::vector<Slot> body) { InventoryRepository::StoreInventory(Inventory{std::move(body), {}}); }

  engine::Engine engine;
  std::vector<std::string> lines;
  // The sink writes into `lines` through `this`, so `lines` is declared first, and TearDown
  // removes the sink before the members are destroyed.
  int sink = engine::Log::addSink([this](engine::LogLevel, std::string_view line) { lines.emplace_back(line); });
  // The process id keeps test processes that run at the same time from sharing one preference
  // file.
  std::filesystem::path preferences =
      std::filesystem::temp_directory_path() / ("gloomward-battle-prefs-" + std::to_string(::getpid()) + ".json");
  FighterVO player;
};

TEST_F(LuaClientFunctionsTest, getSkillGivesTheCatalogueEntryWithEveryMemberOrNil) {
  LuaCore core(player, player);
  // table.concat takes only strings and numbers, hence the tostring around the boolean. In the
  // expected text "0|2||6" is the cost, the uses, the empty element and the cooldown.
  EXPECT_EQ(core.DoString("local s = getSkill('bash') return table.concat({s.id, s.nm.en, s.nm.pt, s.desc.en, "
                          "s.desc.pt, s.en, s.tree, s.tp, tostring(s.enable), s.cost, s.uses, s.element, s.cooldown, "
                          "s.effect, s.require[1], #s.require}, '|')",
                          "read"),
            "bash|Shield Bash|Golpe de Escudo|Stuns|Atordoa|4|war|a|false|0|2||6|hurt(p2, 5, 'Regular')|shield|1");
  // Ids match by exact case, and an unknown or empty id gives nil instead of an error.
  EXPECT_TRUE(core.DoBool("return getSkill('Bash') == nil and getSkill('') == nil", "unknown"));
  // The scripts' useSkill pays the cost the catalogue names.
  player.mana = 5;
  EXPECT_TRUE(core.DoBool("return useSkill(f1, 'bash').result", "use"));
  // The price is `en`, 4, and not the member `cost`, which is 0: 5 - 4 leaves 1.
  EXPECT_FLOAT_EQ(player.mana, 1);
  // Scripts can read an entry but not assign to it: the write raises an error and the catalogue
  // keeps its 4.
  EXPECT_THROW(core.Do("getSkill('bash').en = 0", "write"), LuaError);
  EXPECT_EQ(SkillsRepository::GetSkill("bash")->en, 4);
}

// One row of the table below: with `body` worn, skillAble for `skillId` must answer `usable`.
struct Usability {
  std::vector<Slot> body;
  std::string skillId;
  bool usable;
};

TEST_F(LuaClientFunctionsTest, skillAbleIsTheUsabilityTestAgainstTheEquippedItems) {
  // A slot carries just the item's id here; its type is found through the item catalogue stored in
  // SetUp.
  Slot shield{"han2", {}};
  shield.item.id = "buckler";
  Slot sword{"han1", {}};
  sword.item.id = "sword";
  const std::vector<Usability> cases = {
      {{}, "slash", true},
      {{}, "bash", false},
      {{sword}, "bash", false},
      {{sword, shield}, "bash", true},
      {{sword, shield}, "volley", false},  // every requirement must be met
      {{sword, shield}, "cleave", false},  // "2h" is never met
      {{sword, shield}, "no-such-skill", false},
  };
  for (const Usability& c : cases) {
    SCOPED_TRACE(c.skillId + " with " + std::to_string(c.body.size()) + " items worn");
    wear(c.body);
    LuaCore core(player, player);
    EXPECT_EQ(core.DoBool("return skillAble('" + c.skillId + "')", "able"), c.usable);
  }
}

TEST_F(LuaClientFunctionsTest, aClientFailureInsideAFunctionBecomesAScriptErrorOfTheChunk) {
  InventoryRepository::ClearInventory();
  LuaCore core(player, player);
  try {
    core.Do("local ok = skillAble('slash')\nreturn skillAble('bash')", "needs-inventory");
    FAIL() << "no error";
  } catch (const LuaError& e) {
    EXPECT_EQ(std::string(e.what()), "needs-inventory:2: Inventory not loaded.");
  }
  EXPECT_NE(LogDialog::log.find("\nERROR needs-inventory:2: Inventory not loaded."), std::string::npos);
  // The failure ends the chunk alone: the same interpreter still answers the next call.
  EXPECT_TRUE(core.DoBool("return skillAble('slash')", "after"));
}

TEST_F(LuaClientFunctionsTest, audioPlaysThroughTheSoundManagerOnlyWhenItExists) {
  // The sound does not exist, so this line in the engine log is the sign that playback was tried:
  // none before the sound manager is created, one after.
  const std::string missing = "Sound effect not found location=Audio/effects/sword-hit (.ogg or .wav)";
  LuaCore core(player, player);
  core.Do("audio('sword-hit')", "silent");
  EXPECT_EQ(std::count(lines.begin(), lines.end(), missing), 0);

  platform::Audio::setCurrent(std::make_unique<platform::Audio>());
  MusicSingleton::Create();
  core.Do("audio('sword-hit')", "played");
  EXPECT_EQ(std::count(lines.begin(), lines.end(), missing), 1);
}

TEST_F(LuaClientFunctionsTest, linesGoToTheInGameLogAndErrorsAlsoToTheEngineLog) {
  LuaCore core(player, player);
  core.Do("log('hello')", "greets");
  // Each chunk is traced with its name and length ahead of its own output; log('hello') is 12
  // bytes long.
  EXPECT_NE(LogDialog::log.find("\nTRACE chunk greets (12 bytes)\nINFO hello"), std::string::npos) << LogDialog::log;
  EXPECT_THROW(core.Do("error('no luck')", "fails"), LuaError);
  EXPECT_NE(LogDialog::log.find("\nERROR fails:1: no luck"), std::string::npos);
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "Exception: fails:1: no luck"), 1);

  // A flood of huge lines stops the chunk and leaves the in-game log within its bounds.
  EXPECT_THROW(core.Do("local s = 'x' for i = 1, 24 do s = s .. s end for i = 1, 100 do log(s) end", "flood"),
               LuaError);
  // Doubling one byte 24 times makes a line of 16 MiB, and the chunk asks for 100 of them. The log
  // must stay within MAX_BYTES and still show the start of such a line.
  EXPECT_LE(LogDialog::log.size(), LogDialog::MAX_BYTES);
  EXPECT_NE(LogDialog::log.find("\nINFO xxx"), std::string::npos);
}

TEST(ClientLuaHost, aMissingCoreScriptFailsTheCreationNamingIt) {
  engine::Log::setEcho(false);
  ClientLuaHost::Install();
  auto root = std::filesystem::temp_directory_path() / ("gloomward-battle-" + std::to_string(::getpid()));
  std::filesystem::create_directories(root / "LUA");
  {
    // The engine reads its resources from a root whose LUA folder is empty. The inner block
    // destroys the engine before that folder is deleted.
    engine::Engine engine(engine::EngineConfig{root, {1080, 1920}});
    FighterVO fighter;
    try {
      LuaCore core(fighter, fighter);
      // FAIL would return from the test at once and skip the cleanup below; ADD_FAILURE records
      // the failure and goes on.
      ADD_FAILURE() << "created without core scripts";
    } catch (const std::runtime_error& e) {
      EXPECT_EQ(std::string(e.what()), "Text not found location=LUA/fighter");
    }
  }
  std::filesystem::remove_all(root);
  LuaHost::install(nullptr);
  engine::Log::setEcho(true);
}

}  // namespace
}  // namespace gloomward
