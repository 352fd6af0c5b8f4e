/*
 * Runs one test over a table of the client's loaders: each logs in, loads, waits for the callback
 * and compares the cache with the content files the server keeps. A row tells which request, log
 * line and cache to expect, and the test body holds the checks common to all rows. Because the
 * server and some caches live for the whole program, the body first works out whether this load
 * should send a request at all. Records and content entries are both turned into lists of id texts
 * so that they can be compared whole, order included.
 */
#include <algorithm>
#include <cctype>
#include <functional>
#include <string>
#include <vector>

#include "ServerTest.h"
#include "repository/GemShopRepository.h"
#include "repository/InventoryRepository.h"
#include "repository/ItemRepository.h"
#include "repository/MonsterRepository.h"
#include "repository/MountRepository.h"
#include "repository/NPCRepository.h"
#include "repository/NegotiationRepository.h"
#include "repository/RelicRepository.h"
#include "repository/RewardRepository.h"
#include "repository/SeasonRepository.h"
#include "repository/SkillTreeRepository.h"
#include "repository/SkillsRepository.h"
#include "services/FriendsService.h"
#include "services/NegotiationService.h"

namespace repositorytest {
namespace {

using gloomward::Json;

// The two overloads let idsOf treat text ids and numeric ids alike.
std::string idText(const std::string& id) { return id; }
std::string idText(int32_t id) { return std::to_string(id); }

// The `key` of every entry of a content file, as text, in file order.
std::vector<std::string> contentIds(const Json& entries, const std::string& key = "id") {
  std::vector<std::string> ids;
  for (const auto& entry : entries)
    ids.push_back(entry.at(key).is_string() ? entry.at(key).get<std::string>() : entry.at(key).dump());
  return ids;
}

// `key` is usually a pointer to a data member such as &Skill::id, which std::invoke applies to the
// record.
template <class Record, class Key>
std::vector<std::string> idsOf(const std::vector<Record>& records, Key key) {
  std::vector<std::string> ids;
  for (const auto& record : records) ids.push_back(idText(std::invoke(key, record)));
  return ids;
}

// The number is that of the file's top-level entries: with 12 of them the result ends in
// "count=12".
std::string countLine(const std::string& start, const std::string& file) {
  return start + std::to_string(serverContent(file).size());
}

// The relic catalogue as the client keeps it: by rising rarity, the server's order within one.
std::vector<std::string> relicIdsByRarity() {
  Json relics = serverContent("relics.json");
  std::vector<Json> sorted(relics.begin(), relics.end());
  // The sort must be stable to keep the file's order among equals: a, b, c with rarities 2, 1, 2
  // become b, a, c.
  std::stable_sort(sorted.begin(), sorted.end(),
                   [](const Json& a, const Json& b) { return a.at("rarity").get<int>() < b.at("rarity").get<int>(); });
  return contentIds(sorted);
}

// The new character's starting items, each at its slot with its count.
void expectStartingInventory() {
  const gloomward::Inventory* inventory = gloomward::InventoryRepository::GetInventory();
  // A fatal assertion leaves only this function, which is enough here because the test calls it
  // last.
  ASSERT_NE(inventory, nullptr);
  const Json starting = serverContent("new-character.json").at("items");
  ASSERT_FALSE(starting.empty());
  // The loop below looks for each expected item, so it would not notice an extra one; the total
  // does.
  EXPECT_EQ(inventory->body.size() + inventory->slots.size(), starting.size());
  for (const auto& entry : starting) {
    const auto slotId = entry.at("slot").get<std::string>();
    // A slot id that begins with a digit is looked up in `slots`, and one that does not in `body`.
    // The cast is needed because isdigit is undefined for negative char values.
    const auto& list = std::isdigit(static_cast<unsigned char>(slotId[0])) ? inventory->slots : inventory->body;
    const auto slot = std::find_if(list.begin(), list.end(), [&](const auto& s) { return s.i == slotId; });
    // Must be fatal, since the lines below dereference the iterator.
    ASSERT_NE(slot, list.end()) << "no item in slot " << slotId;
    EXPECT_EQ(slot->item.id, entry.at("item").get<std::string>()) << "slot " << slotId;
    EXPECT_EQ(slot->item.count, entry.at("count").get<int>()) << "slot " << slotId;
  }
}

// One row of the table. The expectations are functions, not values, so the content files are read
// while a test runs and not while the table is being built at program start.
struct LoaderCase {
  std::string name;
  std::string path;  // the one GET it sends
  std::function<void(std::function<void()>)> load;
  // An empty std::function, written {} in the table, makes the test skip the log check.
  std::function<std::string()> logLine;  // empty when the loader writes none
  bool logIsPrefix = false;              // the line goes on with the loaded record
  bool cachedForTheRun = false;          // asks only when nothing is loaded yet
  std::function<void()> expectLoaded;    // the cache holds the server's answer
};

// Defined above the suite's instantiation, which takes its rows from here. The two flags in each
// row are logIsPrefix and cachedForTheRun, in that order.
const std::vector<LoaderCase> LOADERS = {
    {"Friends",
     "/friends-list",
     [](auto done) { gloomward::FriendsService::GetFriends(std::move(done)); },
     {},
     false,
     false,
     // A new character has no friends, and the server has no way to make any yet.
     [] { EXPECT_TRUE(gloomward::FriendsService::GetFriends().empty()); }},
    {"Monsters", "/monsters", gloomward::MonsterRepository::LoadMonsters,
     [] { return countLine("Monsters Loaded. count=", "monsters.json"); }, false, false,
     [] {
       const auto& monsters = gloomward::MonsterRepository::GetMonsters();
       EXPECT_EQ(idsOf(monsters, &gloomward::MonsterBattle::id), contentIds(serverContent("monsters.json")));
       // The ids alone would match even if `power` had been left at zero, so it is checked
       // separately.
       for (const auto& monster : monsters) EXPECT_GT(monster.power, 0) << "monster " << monster.id;
     }},
    {"Items", "/item", gloomward::ItemRepository::LoadItems,
     [] { return countLine("Items loaded. count=", "items.json"); }, false, false,
     [] {
       // Checks the loaded flag as well as the list, and leaves the lambda before the comparison
       // if the flag is not set.
       ASSERT_TRUE(gloomward::ItemRepository::IsItemsLoaded());
       EXPECT_EQ(idsOf(gloomward::ItemRepository::GetItems(), &gloomward::ItemDetails::id),
                 contentIds(serverContent("items.json")));
     }},
    {"Skills", "/skill", gloomward::SkillsRepository::LoadSkills, [] { return std::string("Skills loaded."); }, false,
     true,
     [] {
       // The cache may have been filled by an earlier test in the same run, and the comparison
       // holds either way.
       EXPECT_EQ(idsOf(gloomward::SkillsRepository::GetSkills(), &gloomward::Skill::id),
                 contentIds(serverContent("skills.json")));
     }},
    {"Inventory", "/inventory", gloomward::InventoryRepository::LoadInventory,
     [] { return std::string("Inventory Loaded"); }, false, false, expectStartingInventory},
    {"GemShop", "/gem-shop", gloomward::GemShopRepository::LoadProducts,
     [] { return "Gem Shop: " + std::to_string(serverContent("gem-shop.json").size()) + " Products loaded."; }, false,
     false,
     [] {
       // Products are identified by `sku`, so the key is named here instead of the default "id".
       EXPECT_EQ(idsOf(gloomward::GemShopRepository::GetProducts(), &gloomward::ProductGemShop::sku),
                 contentIds(serverContent("gem-shop.json"), "sku"));
     }},
    {"Chests",
     "/reward/chests",
     gloomward::RewardRepository::LoadChests,
     {},
     false,
     false,
     [] {
       EXPECT_EQ(idsOf(gloomward::RewardRepository::GetChests(), &gloomward::ChestDetails::id),
                 contentIds(serverContent("chests.json")));
     }},
    {"NPCImprovements",
     "/npc",
     gloomward::NPCRepository::LoadNPCImprovementDetails,
     {},
     false,
     false,
     [] {
       const auto& improvements = gloomward::NPCRepository::GetNPCImprovementDetails();
       EXPECT_EQ(idsOf(improvements, &gloomward::NPCImprovement::name),
                 contentIds(serverContent("npc-improvements.json"), "name"));
       // Matching names do not show that the nested levels were read, so each NPC must have at
       // least one.
       for (const auto& npc : improvements) EXPECT_FALSE(npc.levels.empty()) << "NPC " << npc.name;
     }},
    {"Relics", "/relic", gloomward::RelicRepository::LoadRelics,
     [] { return countLine("Relics loaded. count=", "relics.json"); }, false, false,
     [] { EXPECT_EQ(idsOf(gloomward::RelicRepository::relics(), &gloomward::Relic::id), relicIdsByRarity()); }},
    {"Mounts", "/mounts", gloomward::MountRepository::LoadMounts,
     [] { return countLine("Mounts loaded. count=", "mounts.json"); }, false, false,
     [] {
       EXPECT_EQ(idsOf(gloomward::MountRepository::GetMounts(), &gloomward::MountDetails::id),
                 contentIds(serverContent("mounts.json")));
     }},
    {"Leagues",
     "/season/leagues",
     gloomward::SeasonRepository::LoadLeagues,
     {},
     false,
     false,
     [] {
       EXPECT_EQ(idsOf(gloomward::SeasonRepository::GetLeagues(), &gloomward::League::id),
                 contentIds(serverContent("leagues.json")));
     }},
    {"NegotiationDetails", "/negotiation/details", gloomward::NegotiationRepository::LoadNegotiationDetails,
     [] { return std::string("Negotiation details obtained."); }, false, false,
     [] {
       const gloomward::NegotiationDetails* details = gloomward::NegotiationRepository::GetDetails();
       // Must be fatal, because the pointer is dereferenced next.
       ASSERT_NE(details, nullptr);
       // Turning the record back into JSON compares the whole content: a field the model dropped
       // or changed would show up as a difference.
       EXPECT_EQ(Json(*details), serverContent("negotiation-details.json"));
     }},
    {"Negotiations",
     "/negotiation/list",
     gloomward::NegotiationService::LoadNegotiations,
     {},
     false,
     false,
     // A new character has no offers, and the server has no way to make any yet.
     [] { EXPECT_TRUE(gloomward::NegotiationService::GetNegotiations().empty()); }},
    {"SkillTrees", "/skill/tree", gloomward::SkillTreeRepository::LoadSkillTrees,
     [] {
       // Covers the line only as far as the first tree's name and the opening of its first row,
       // which is why the row sets logIsPrefix.
       return "Skill trees obtained. trees=Trees adventure=col1=name=" +
              serverContent("skill-trees.json").at("adventure").at("col1").at("name").get<std::string>() + ", row1=[";
     },
     true, true,
     [] { EXPECT_EQ(Json(gloomward::SkillTreeRepository::GetTrees()), serverContent("skill-trees.json")); }},
};

// GoogleTest finds this overload through the namespace of LoaderCase and prints the row's name on
// a failure instead of the object's raw bytes.
void PrintTo(const LoaderCase& loader, std::ostream* out) { *out << loader.name; }

class LoaderTest : public ServerTest, public ::testing::WithParamInterface<LoaderCase> {};

TEST_P(LoaderTest, fillsItsCacheFromTheServerAndReportsOnce) {
  const LoaderCase& loader = GetParam();
  loginAs(HERO);
  // Taken after the login and before the load, so the checks below count only what this load adds
  // to the shared server's log.
  const int asked = server().requestCount("GET", loader.path);
  // Asking again within one run is the cached loaders' rule (see skills_cache_test.cpp).
  const bool expectRequest = !loader.cachedForTheRun || asked == 0;

  int reports = 0;
  loader.load([&reports] { ++reports; });
  // Read before any frame has run, which tells a callback made inside load from one made when an
  // answer arrives.
  const int reportsAtOnce = reports;
  ASSERT_TRUE(runUntil([&reports] { return reports > 0; })) << capturedLog();
  // Leaves time for a second callback, which the wait above would miss because it ends at the
  // first.
  runFor(0.2);
  EXPECT_EQ(reports, 1);

  if (expectRequest) {
    EXPECT_EQ(reportsAtOnce, 0) << "an answer from the server arrives in a later frame";
    // The server may log the request a little after the client has its answer, so the count is
    // waited for before the exact check further down.
    EXPECT_TRUE(waitForRequests(loader.path, asked + 1)) << server().output();
    if (loader.logLine) {
      const std::string line = loader.logLine();
      EXPECT_TRUE(loader.logIsPrefix ? loggedStartingWith(line) : logged(line)) << line << "\n" << capturedLog();
    }
  } else {
    EXPECT_EQ(reportsAtOnce, 1) << "already loaded: reports at once";
  }
  // The wait above accepts more requests than expected, so equality is checked here. With 3
  // requests before, a load that asks must end at exactly 4 and one served from the cache must
  // stay at 3.
  EXPECT_EQ(server().requestCount("GET", loader.path), expectRequest ? asked + 1 : asked) << server().output();
  EXPECT_FALSE(loggedStartingWith("HttpError:")) << capturedLog();
  // Runs last, once the callback has reported that the data is there.
  loader.expectLoaded();
}

// The row names become part of the test names, so they must be unique and free of spaces and
// punctuation.
INSTANTIATE_TEST_SUITE_P(StartUpLoaders, LoaderTest, ::testing::ValuesIn(LOADERS),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace repositorytest
