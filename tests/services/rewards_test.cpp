/*
 * Checks how winnings reach the player and the screen: loot and rewards added to the loaded
 * character, the panels that list them, the chest lists and the battle log file. The fixture sits
 * on an inventory world and points the config folder at a temporary one, so the log tests work on
 * real files. Tests act through static services and read the result back from the character, the
 * inventory or the panel's component. Because those services keep state for the whole process,
 * set-up and tear-down clear the level-up notice, the locks and the folder. The panel tests
 * register their templates first and run frames before they look at what a tap changed.
 */
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "InventoryWorld.h"
#include "components/ButtonPrice.h"
#include "components/rewards/PanelItems.h"
#include "components/rewards/PanelReward.h"
#include "components/rewards/RewardTemplates.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "model/CurrencyType.h"
#include "repository/RewardRepository.h"
#include "rules/battle/ActionType.h"
#include "services/BattleLog.h"
#include "services/BattleService.h"
#include "services/CharLevel.h"
#include "services/CharService.h"
#include "services/InventoryQueries.h"
#include "services/LevelUpNotice.h"
#include "services/RewardService.h"
#include "ui/LockUtil.h"
#include "ui/MultilanguageRepository.h"

namespace {

using gloomward::BattleLog;
using gloomward::FightLog;
using gloomward::Loot;
using gloomward::Reward;
using gloomward::Slot;
using gloomward::SlotReward;

// Base of the tests here. It gives them a config folder of their own and puts back the
// process-wide state they touch, so their order doesn't matter.
class RewardWorld : public InventoryWorld {
 protected:
  // The process id keeps test processes that run side by side out of each other's folder.
  std::filesystem::path config =
      std::filesystem::temp_directory_path() / ("gloomward-rewards-" + std::to_string(::getpid()));

  void SetUp() override {
    InventoryWorld::SetUp();
    // A run that was killed may have left a folder behind under the same process id; a stale
    // battle log in it would spoil the counts.
    std::filesystem::remove_all(config);
    setenv("GLOOMWARD_CONFIG_DIR", config.c_str(), 1);
    // Taking the notice clears it, so a level-up left by an earlier test can't be read as this
    // one's.
    gloomward::LevelUpNotice::Take();
  }
  void TearDown() override {
    unsetenv("GLOOMWARD_CONFIG_DIR");
    std::filesystem::remove_all(config);
    // The locks are static and outlive the panel that set them, so a test that stops halfway would
    // leave them on for the next one.
    gloomward::LockUtil::Unlock();
    gloomward::LockUtil::UnlockMap();
    InventoryWorld::TearDown();
  }

  // A catalogue entry whose picture the build draws.
  static gloomward::ItemDetails pictured(std::string id, std::string type, std::string img) {
    gloomward::ItemDetails item = entry(std::move(id), {std::move(type)});
    item.img = std::move(img);
    return item;
  }

  // Gives a pointer into the inventory itself, or null when no slot has that name. Tests assert on
  // it before they read through it, and should ask again after a change to the slots.
  static const gloomward::ItemInventory* inSlot(const std::string& slot) {
    for (const Slot& entry : inventory().slots)
      if (entry.i == slot) return &entry.item;
    return nullptr;
  }
};

TEST_F(RewardWorld, aWinAddsEveryItemOfItsLootAndItsCurrencies) {
  // Slot 3 starts with two drinks; the loot brings one more for the same slot, which must give 2 +
  // 1 = 3 and not replace the stack.
  put("3", instance("drink", "", 2));
  Loot loot;
  loot.gold = 40;
  loot.gems = 2;
  loot.keys = 3;
  loot.trophies = 5;
  loot.loot = {{"1", instance("sword")}, {"2", instance("axe")}, {"3", instance("drink")}};
  gloomward::BattleService::GiveReward(loot);
  const gloomward::PlayerChar& character = gloomward::CharService::GetPlayerChar();
  EXPECT_EQ(character.gold, 40);
  EXPECT_EQ(character.gems, 2);
  EXPECT_EQ(character.k, 3);
  EXPECT_EQ(character.trophies, 5);
  ASSERT_TRUE(inSlot("1"));
  EXPECT_EQ(inSlot("1")->id, "sword");
  ASSERT_TRUE(inSlot("2")) << "the second item of a win is the player's too";
  EXPECT_EQ(inSlot("2")->id, "axe");
  ASSERT_TRUE(inSlot("3"));
  EXPECT_EQ(inSlot("3")->count, 3) << "a groupable item joins the stack in its slot";
}

TEST_F(RewardWorld, onlyAWinThatRaisesTheLevelLeavesALevelUpToShowOnce) {
  const struct {
    // No experience, a little, and the amount GetExpNeed gives for level 2: the last one alone
    // must raise the level.
    int32_t exp;
    bool levelUp;
  } cases[] = {{0, false}, {1, false}, {static_cast<int32_t>(gloomward::CharService::GetExpNeed(2)), true}};
  for (const auto& c : cases) {
    // Starts every case from a fresh hero, so experience won in one case doesn't count toward the
    // next.
    load(hero());
    Loot loot;
    loot.exp = c.exp;
    gloomward::BattleService::GiveReward(loot);
    EXPECT_EQ(gloomward::LevelUpNotice::Take(), c.levelUp) << "exp " << c.exp;
    EXPECT_FALSE(gloomward::LevelUpNotice::Take()) << "taken once";
  }
}

TEST_F(RewardWorld, aGrantedRewardPutsItsItemsInTheirSlotsAndAddsGoldGemsAndKeys) {
  Reward reward;
  reward.items = {SlotReward{"4", instance("ring")}, SlotReward{"5", instance("mat1", "", 3)}};
  reward.gold = 50;
  reward.gems = 1;
  reward.keys = 2;
  gloomward::RewardService::AddReward(reward);
  const gloomward::PlayerChar& character = gloomward::CharService::GetPlayerChar();
  EXPECT_EQ(character.gold, 50);
  EXPECT_EQ(character.gems, 1);
  EXPECT_EQ(character.k, 2);
  EXPECT_EQ(character.luckcoin, 0) << "keys received give no golden key";
  ASSERT_TRUE(inSlot("4"));
  ASSERT_TRUE(inSlot("5"));
  EXPECT_EQ(inSlot("5")->count, 3);
}

TEST_F(RewardWorld, theLevelUpRewardWithTooFewFreeSlotsAsksNothingAndStillCompletes) {
  // Fills the bag until three slots are free. The second condition is the one meant to end the
  // loop; the first caps the number of tries, so a put that uses up no free slot can't keep it
  // running forever.
  for (int slot = 0; slot < gloomward::CountFreeSlot(inventory()) + 40 && gloomward::CountFreeSlot(inventory()) > 3;
       ++slot)
    put(std::to_string(slot), instance("sword"));
  ASSERT_EQ(gloomward::CountFreeSlot(inventory()), 3);
  bool completed = false;
  // The callback has to run before GetLvUpReward returns, as the flag is read on the next line
  // with no frames in between.
  gloomward::RewardService::GetLvUpReward([&] { completed = true; });
  EXPECT_TRUE(completed);
  EXPECT_FALSE(gloomward::LockUtil::panel) << "no request is in flight";
  EXPECT_EQ(dialogsOpen(), 1) << "the no-free-slots dialog";
}

// The reward panel's counter and entry after each tap, and the tap that closes it.
TEST_F(RewardWorld, theRewardPanelShowsOneEntryATapAndClosesAfterTheLast) {
  gloomward::registerRewardTemplates(engine.templates());
  gloomward::ItemRepository::StoreItems(
      {pictured("sword", "swo", "rusty-sword"), pictured("axe", "swo", "iron-sword")});
  const struct {
    // The numbers after the items are gold, gems and keys, in that order. An amount of zero gets
    // no entry: {50, 0, 1} adds "50 gold" and "1 keys" but nothing for gems, so the first case has
    // four entries with its two items.
    Reward reward;
    std::vector<std::string> entries;
  } cases[] = {
      {Reward{{SlotReward{"1", instance("sword")}, SlotReward{"2", instance("axe")}}, 50, 0, 1},
       {"rusty-sword", "iron-sword", "50 gold", "1 keys"}},
      {Reward{{}, 0, 7, 0}, {"7 gems"}},
      {Reward{}, {}},
  };
  for (const auto& c : cases) {
    // The panel reference turns false once the panel is gone, while view is a plain pointer. That
    // is why the loop asserts on panel before it reads view again.
    engine::Ref<engine::GameObject> panel = gloomward::ShowPanelReward(c.reward, 0, "");
    ASSERT_TRUE(panel);
    auto* view = panel->getComponent<gloomward::PanelReward>();
    const auto total = std::to_string(c.entries.size());
    for (size_t i = 0; i < c.entries.size(); ++i) {
      frames();
      ASSERT_TRUE(panel) << "closed before entry " << i + 1;
      // With four entries the counter runs from "1 / 4" to "4 / 4".
      EXPECT_EQ(view->counter->text, std::to_string(i + 1) + " / " + total);
      const std::string& shown = view->entryName->text;
      // The space tells the two kinds of entry apart: "50 gold" is compared with the text,
      // "rusty-sword" is looked for in the picture's path. Picture names added to the table must
      // therefore hold no space.
      if (c.entries[i].find(' ') == std::string::npos)  // an item: its picture names it
        EXPECT_NE(view->entryPicture->picture.find(c.entries[i]), std::string::npos) << view->entryPicture->picture;
      else
        EXPECT_EQ(shown, c.entries[i]);
      view->Next();
    }
    // Also covers the empty reward: its loop never runs, so the panel has to close by itself
    // without a tap.
    frames();
    EXPECT_FALSE(panel) << "the tap after the last entry closes it";
    EXPECT_FALSE(gloomward::LockUtil::mapLocked);
  }
}

TEST_F(RewardWorld, chestListsFollowThePriceCurrencyAndLeaveOutChestsWithoutOne) {
  gloomward::ChestDetails keys, golden, free, levelUp;
  keys.id = 1;
  keys.price = {10, gloomward::KEYS};
  golden.id = 4;
  golden.price = {5, gloomward::G_KEYS};
  free.id = 9;
  levelUp.id = 8;
  levelUp.price = {0, ""};
  gloomward::RewardRepository::StoreChests({keys, golden, free, levelUp});
  // Reduces a list to its ids, so the comparison covers both which chests are in it and their
  // order.
  auto ids = [](const std::vector<const gloomward::ChestDetails*>& list) {
    std::vector<int32_t> out;
    for (const auto* chest : list) out.push_back(chest->id);
    return out;
  };
  EXPECT_EQ(ids(gloomward::RewardRepository::GetChestsKeys()), std::vector<int32_t>{1});
  EXPECT_EQ(ids(gloomward::RewardRepository::GetChestsGoldenKey()), std::vector<int32_t>{4});
  EXPECT_TRUE(gloomward::RewardRepository::GetChests("").empty());
  ASSERT_TRUE(gloomward::RewardRepository::GetRewardChest());
  // None of the four stored chests has id 77; an unknown id gives null and not an error.
  EXPECT_EQ(gloomward::RewardRepository::GetChest(77), nullptr);
}

// Builds a fight that can be recognised after it is read back: n is both its time and the damage
// of its single hit.
FightLog fight(int n) {
  FightLog log;
  log.time = n;
  log.player = "Aria";
  log.enemy = "Giant Rat";
  gloomward::BattleLogLine hit;
  hit.onEnemy = true;
  hit.kind = "hit";
  hit.type = gloomward::ActionType::CRITICAL.name;
  hit.value = n;
  log.lines = {hit};
  return log;
}

TEST_F(RewardWorld, theBattleLogKeepsTheLastTwentyFightsInItsFileAndReadsThemAfterARestart) {
  // 23 fights against a limit of 20 push out the oldest three, so the first one kept is number 4
  // and the last is 23.
  for (int n = 1; n <= 23; ++n) BattleLog::Add(fight(n));
  // Nothing is held in memory: what is read comes from the file, as after a restart.
  const std::vector<FightLog> kept = BattleLog::Fights();
  ASSERT_EQ(kept.size(), BattleLog::KEPT);
  EXPECT_EQ(kept.front().time, 4);
  EXPECT_EQ(BattleLog::Last().time, 23);
  EXPECT_TRUE(std::filesystem::exists(config / "battle-log.json"));
}

TEST_F(RewardWorld, anUnreadableBattleLogStartsAgainEmpty) {
  // SetUp removed the folder, and opening a stream for writing doesn't create one.
  std::filesystem::create_directories(config);
  // The stream is a temporary, closed at the end of this statement, so the broken text is on disk
  // before Fights reads it.
  std::ofstream(config / "battle-log.json") << "{not json";
  EXPECT_TRUE(BattleLog::Fights().empty());
  BattleLog::Add(fight(1));
  EXPECT_EQ(BattleLog::Fights().size(), 1u);
}

TEST_F(RewardWorld, theBattleLogReadsAsSentencesInTheChosenLanguage) {
  FightLog log = fight(12);
  // This line leaves onEnemy unset, so its sentence is about Aria; the hit and the status set it
  // and speak of Giant Rat.
  gloomward::BattleLogLine skill;
  skill.kind = "skill";
  skill.skill = {"Heavy Strike", "Golpe Pesado"};
  gloomward::BattleLogLine status;
  status.onEnemy = true;
  status.kind = "status-on";
  status.status = "poison";
  log.lines.push_back(skill);
  log.lines.push_back(status);
  const struct {
    const char* language;
    std::vector<std::string> lines;
  } cases[] = {
      {"en", {"Giant Rat takes 12 critical damage", "Aria uses Heavy Strike", "Giant Rat is under Poison"}},
      {"pt", {"Giant Rat sofre 12 de dano crítico", "Aria usa Golpe Pesado", "Giant Rat sofre Veneno"}},
  };
  for (const auto& c : cases) {
    gloomward::MultilanguageRepository::SetLanguage(c.language);
    EXPECT_EQ(BattleLog::ReadableLines(log), c.lines) << c.language;
  }
  // The language is shared by the whole process. The checks above don't stop the test when they
  // fail, so this line is still reached.
  gloomward::MultilanguageRepository::SetLanguage("en");
}

TEST_F(RewardWorld, theItemsPanelListsWhatALevelAsksForAndRunsTheChosenWayToPay) {
  gloomward::registerRewardTemplates(engine.templates());
  gloomward::ItemRepository::StoreItems({pictured("sword", "swo", "rusty-sword"), pictured("mat1", "ingot", "poor")});
  gloomward::NPCLevel level;
  level.price = {{"mat1", 3}, {"sword", 1}};
  level.gold = 200;
  level.price2 = {40, gloomward::GEM};
  // Counters rather than flags, so a callback that runs twice, or runs for the other button, shows
  // up.
  int items = 0;
  int gems = 0;
  engine::Ref<engine::GameObject> panel = gloomward::ShowPanelItems(
      "Level Up", "Rachel: level up", level, [&] { ++items; }, [&] { ++gems; });
  ASSERT_TRUE(panel);
  EXPECT_TRUE(gloomward::LockUtil::locked);
  EXPECT_TRUE(gloomward::LockUtil::mapLocked);
  frames();
  engine::GameObject* rows = panel->find("panel/rows");
  ASSERT_TRUE(rows);
  std::vector<std::string> shown;
  // Joins a row's name and amount into one string, so a single comparison checks the rows, their
  // amounts and their order: items first, then gold. The gem price is no row; it stands on its
  // button.
  for (const auto& row : rows->children())
    shown.push_back(row->name() + " " + row->find("txtAmount")->getComponent<engine::Label>()->text);
  // The extra parentheses keep the macro from splitting the list at its commas.
  EXPECT_EQ(shown, (std::vector<std::string>{"loot-item-mat1 3", "loot-item-sword 1", "loot-gold 200"}));
  auto* view = panel->getComponent<gloomward::PanelItems>();
  EXPECT_EQ(view->gemButton->amount->text, "40");
  view->itemsButton->press();
  view->UseGems();
  EXPECT_EQ(items, 1);
  EXPECT_EQ(gems, 1);
  // The test relies on both ways to pay leaving the panel open, since view is used again here.
  view->Close();
  frames();
  EXPECT_FALSE(panel);
  EXPECT_FALSE(gloomward::LockUtil::locked);
  EXPECT_FALSE(gloomward::LockUtil::mapLocked);
}

}  // namespace
