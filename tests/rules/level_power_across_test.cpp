#include <climits>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "model/Attr.h"
#include "model/JsonRecord.h"
#include "server/catalogue/CatalogueLoader.h"
#include "server/game/PublicViews.h"
#include "services/CharService.h"
#include "tests/server/support/TempFolder.h"
#include "tests/services/CharWorld.h"

using gloomward::Attr;
using gloomward::CharService;
using gloomward::Json;

namespace {

struct LevelCase {
  int32_t exp;
  int32_t maxLevel;
  int32_t level;
};

// The game's own values, then both sides of every level boundary that experience, an int32,
// reaches on the way to level 200 (level 190 is the last; level 200 needs 2 594 000 000).
std::vector<LevelCase> levelCases() {
  std::vector<LevelCase> cases = {
      {-40, 250, 1},   {0, 250, 1},      {19, 250, 1},  {20, 250, 2},      {110, 250, 2},       {111, 250, 3},
      {367, 250, 3},   {368, 250, 4},    {921, 250, 4}, {922, 250, 5},     {1943, 250, 5},      {1944, 250, 6},
      {15499, 250, 9}, {15500, 250, 10}, {20, 2, 2},    {1'000'000, 2, 2}, {INT32_MAX, 50, 50}, {INT32_MAX, 250, 190},
  };
  for (int32_t lv = 2; lv <= 200; ++lv) {
    const int64_t need = CharService::GetExpNeed(lv);
    if (need > INT32_MAX) break;
    cases.push_back({static_cast<int32_t>(need - 1), 250, lv - 1});
    cases.push_back({static_cast<int32_t>(need), 250, lv});
  }
  return cases;
}

// The server's level of a character: the one it lists with a friend.
int32_t serverLevel(int32_t exp, int32_t maxLevel) {
  gloomward::server::FriendEntry entry;
  entry.status = 1;
  entry.other.record.exp = exp;
  entry.other.record.maxLevel = maxLevel;
  return gloomward::server::friendView(entry).lv;
}

}  // namespace

// The client reads every character's level under the loaded player's cap; the server lists a
// friend's level.
class LevelAcross : public CharWorld {};

TEST_F(LevelAcross, theLevelCurveIsTheSameOnBothSidesUpToLevelTwoHundred) {
  EXPECT_EQ(CharService::GetExpNeed(200), 2'594'000'000);
  gloomward::PlayerChar& player = load(hero());
  for (const LevelCase& c : levelCases()) {
    player.maxLevel = c.maxLevel;
    EXPECT_EQ(CharService::GetLvFromExp(c.exp), c.level) << "client, exp " << c.exp << ", cap " << c.maxLevel;
    EXPECT_EQ(serverLevel(c.exp, c.maxLevel), c.level) << "server, exp " << c.exp << ", cap " << c.maxLevel;
  }
}

namespace {

struct PowerCase {
  const char* what;
  Attr attr;  // hp above 0: the content rules ask it of every monster
  int32_t power;
};

Attr attr(int32_t hp, int32_t atk, int32_t def, int32_t agi, int32_t critical, int32_t dodge, int32_t magic) {
  Attr a{hp, atk, def, agi, critical, dodge, magic};
  a.mapRange = 40;  // not part of power
  a.magicRes = 90;  // not part of power
  return a;
}

const std::vector<PowerCase> POWER_CASES = {
    {"one hit point is half a point", attr(1, 0, 0, 0, 0, 0, 0), 0},
    {"attack weighs one and a half", attr(1, 1, 0, 0, 0, 0, 0), 2},
    {"fractions add up before truncation", attr(1, 1, 1, 0, 0, 0, 0), 3},  // 3.4
    {"each weight", attr(10, 10, 10, 10, 10, 10, 10), 108},
    {"a hero", attr(180, 37, 21, 13, 7, 5, 8), 233},                     // 233.1
    {"negative truncates toward zero", attr(1, -2, 0, 0, 0, 0, 0), -2},  // -2.5
    {"past the int32 range: its top", attr(1, INT32_MAX, INT32_MAX, 0, 0, 0, 0), INT32_MAX},
    {"below the int32 range: its bottom", attr(1, INT32_MIN, 0, 0, 0, 0, 0), INT32_MIN},
};

// The shipped content with the monsters of the power cases added, ids from 9001 on.
std::filesystem::path contentWithPowerCases(const std::filesystem::path& folder) {
  std::filesystem::copy(GLOOMWARD_DEFAULT_CONTENT_DIR, folder, std::filesystem::copy_options::recursive);
  Json monsters = Json::parse(std::ifstream(folder / "monsters.json"));
  Json model = monsters.at(0);
  int32_t id = 9001;
  for (const PowerCase& c : POWER_CASES) {
    model["id"] = id++;
    model["attr"] = c.attr;
    monsters.push_back(model);
  }
  std::ofstream(folder / "monsters.json") << monsters.dump(2);
  return folder;
}

}  // namespace

// The client weighs a fighter's attributes; the server writes the power of every monster it
// loads. Both agree on the shipped monsters and on the cases.
TEST(PowerAcross, theClientsPowerIsThePowerTheServerGivesEachMonster) {
  const gloomward::test::TempFolder folder;
  const auto catalogue = gloomward::server::loadCatalogue(contentWithPowerCases(folder.path() / "content"));
  for (const auto& monster : catalogue.monsters) {
    EXPECT_EQ(monster.record.power, CharService::CalculatePower(&monster.record.attr)) << monster.record.name;
  }
  for (size_t i = 0; i < POWER_CASES.size(); ++i) {
    const auto& monster = catalogue.monsters[catalogue.monsters.size() - POWER_CASES.size() + i];
    EXPECT_EQ(monster.record.power, POWER_CASES[i].power) << POWER_CASES[i].what;
    EXPECT_EQ(CharService::CalculatePower(&POWER_CASES[i].attr), POWER_CASES[i].power) << POWER_CASES[i].what;
  }
}
