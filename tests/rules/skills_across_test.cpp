/*
 * Holds the server's skill endpoints and the client's skill service to the shared rules for
 * unlocking skills and keeping builds. The fixture reads the shipped catalogue and trees once per
 * test, picks suitable skills from them and writes the player's owned skills straight to the
 * stored row. A test then asks the rule for its verdict, sends the same request to the server and
 * compares the status and the record kept. The rule's arguments and the stored row must describe
 * the same character, so both are built from one list of ids and level 1. Further tests send
 * unlocks from several threads and drive one through the client.
 */
#include <algorithm>
#include <atomic>
#include <gtest/gtest.h>
#include <string>
#include <thread>
#include <vector>

#include "Across.h"
#include "model/Wrapper.h"
#include "repository/SkillTreeRepository.h"
#include "repository/SkillsRepository.h"
#include "rules/Builds.h"
#include "rules/Levels.h"
#include "rules/Skills.h"
#include "services/CharService.h"
#include "services/SkillService.h"
#include "tests/server/support/PinnedClient.h"
#include "ui/DialogUtil.h"
#include "ui/EventManager.h"

using namespace gloomward;

namespace {

// The catalogue and trees the server ships, read from it, so the cases follow its content.
class SkillsAcross : public Across {
 protected:
  // The base set-up comes first, since the two reads need its server. Clearing the skills and
  // setting experience to 0 gives the level 1 that the tests pass to the rules as a literal.
  void SetUp() override {
    Across::SetUp();
    catalogue_ = Json::parse(get("/skill")->body).get<Wrapper<Skill>>().items;
    trees_ = Json::parse(get("/skill/tree")->body).get<Trees>();
    setOwned({});
    rows().setField(PLAYER, "exp", 0);
  }

  // Replaces the whole stored list, so a case never inherits skills that an earlier one was
  // granted.
  void setOwned(const std::vector<std::string>& ids) {
    Json owned = Json::array();
    for (const auto& id : ids) owned.push_back(Json(SkillAcquired{id, 1}));
    rows().setField(PLAYER, "skills", owned);
  }

  // A column of some tree with skills in its first two rows.
  const SkillTreeColumn& aDeepColumn() const {
    for (const SkillTree* tree : {&trees_.adventure, &trees_.warrior, &trees_.mage, &trees_.assassin}) {
      for (const SkillTreeColumn* column : {&tree->col1, &tree->col2, &tree->col3}) {
        if (!column->row1.empty() && !column->row2.empty()) return *column;
      }
    }
    // Throwing fails the test with a reason, where a fallback column would let the row cases pass
    // without testing anything.
    throw std::logic_error("The shipped trees have no column with two rows.");
  }

  // The id must be in the catalogue, because the lookup's result is dereferenced unchecked.
  const Skill& skill(const std::string& id) const { return *CatalogueSkill(catalogue_, id); }

  // Skills owned, from the start of the catalogue and apart from `spare`, that leave `points`
  // at level 1, or as few above as the costs allow.
  std::vector<std::string> spendingDownTo(int32_t points, const std::vector<std::string>& spare) const {
    std::vector<std::string> ids;
    for (const Skill& s : catalogue_) {
      if (s.cost <= 0 || std::ranges::find(spare, s.id) != spare.end()) continue;
      // Takes a skill only if the points left stay at or above the target, and goes on to later,
      // cheaper ones if not. With 4 points and a target of 1, costs 2, 3 and 1 take the first (2
      // left), skip the second and take the third (1 left).
      if (AvailableSkillPoints(1, ownedOf(ids), catalogue_) - s.cost >= points) ids.push_back(s.id);
    }
    return ids;
  }

  static std::vector<SkillAcquired> ownedOf(const std::vector<std::string>& ids) {
    std::vector<SkillAcquired> owned;
    for (const auto& id : ids) owned.push_back({id, 1});
    return owned;
  }

  httplib::Result unlock(const std::string& id) { return post("/skill/unlock/" + id, Json::object()); }

  std::vector<Skill> catalogue_;
  Trees trees_;
};

// What the client's rule predicts for an unlock is what the server answers, and a granted one
// is kept.
TEST_F(SkillsAcross, theServerGrantsExactlyTheUnlocksTheRuleAllows) {
  const SkillTreeColumn& column = aDeepColumn();
  const std::string top = column.row1.front();
  const std::string second = column.row2.front();
  // Skills of the tree "oth" are the monsters' own, which a player must not be able to unlock even
  // with points to spare.
  const auto monsterSkill = std::ranges::find(catalogue_, std::string("oth"), &Skill::tree);
  ASSERT_NE(monsterSkill, catalogue_.end());

  struct Case {
    std::string what;
    std::vector<std::string> owned;
    std::string id;
  };
  const std::vector<Case> cases = {
      {"a first-row skill with points", {}, top},
      {"one owned already", {top}, top},
      {"a second-row skill with its row above owned", column.row1, second},
      {"a second-row skill while the row above is not complete", {}, second},
      {"a first-row skill without points", spendingDownTo(skill(top).cost - 1, {top}), top},
      {"a monster's skill", {}, monsterSkill->id},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    setOwned(c.owned);
    // The rule reports a refusal by throwing, so the exception is turned into a flag that can be
    // compared with the server's status.
    bool allowed = true;
    try {
      CheckUnlock(skill(c.id), 1, ownedOf(c.owned), catalogue_, trees_);
    } catch (const std::invalid_argument&) {
      allowed = false;
    }
    const auto answer = unlock(c.id);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->status, allowed ? 200 : 400) << answer->body;
    const auto& kept = record().skills;
    const auto copies = std::ranges::count(kept, c.id, &SkillAcquired::id);
    // A refused unlock still leaves one copy if the skill was owned before; a second copy would
    // mean that the server had granted it twice.
    EXPECT_EQ(copies, allowed || IsSkillUnlocked(c.id, ownedOf(c.owned)) ? 1 : 0);
    // The size catches a change to the other skills, which the count of this id would miss.
    EXPECT_EQ(kept.size(), c.owned.size() + (allowed ? 1 : 0));
  }
  const auto unknown = unlock("no-such-skill");
  ASSERT_TRUE(unknown);
  EXPECT_EQ(unknown->status, 404);
}

// Twenty unlocks of one skill at once, and unlocks of several skills at once with points for
// one: each grant happens once.
TEST_F(SkillsAcross, unlocksAtOnceAreGrantedOnce) {
  const std::string target = aDeepColumn().row1.front();
  std::vector<std::string> firstRowOfOne;
  for (const SkillTree* tree : {&trees_.adventure, &trees_.warrior, &trees_.mage, &trees_.assassin}) {
    for (const SkillTreeColumn* column : {&tree->col1, &tree->col2, &tree->col3}) {
      for (const auto& id : column->row1)
        if (skill(id).cost == 1) firstRowOfOne.push_back(id);
    }
  }
  // The second race needs three different skills that cost 1 and have no row above them, so that
  // points alone decide between them.
  ASSERT_GE(firstRowOfOne.size(), 3u);

  const auto race = [&](const std::vector<std::string>& ids) {
    std::atomic<int> granted = 0;
    std::vector<std::thread> threads;
    for (const auto& id : ids) {
      // The id is captured by copy, as the loop variable is gone or changed by the time the thread
      // runs. Threads only count successes in an atomic, and the total is read after the joins.
      threads.emplace_back([&, id] {
        const auto answer = post("/skill/unlock/" + id, Json::object());
        if (answer && answer->status == 200) ++granted;
      });
    }
    for (auto& thread : threads) thread.join();
    return granted.load();
  };

  EXPECT_EQ(race(std::vector<std::string>(20, target)), 1);
  EXPECT_EQ(std::ranges::count(record().skills, target, &SkillAcquired::id), 1);

  // The contenders are kept out of the spending, so none of them is owned before the race and
  // ownership cannot be the reason for a refusal.
  const std::vector<std::string> contenders(firstRowOfOne.begin(), firstRowOfOne.begin() + 3);
  const auto spent = spendingDownTo(1, contenders);
  setOwned(spent);
  // The spending may stop above its target if the costs do not fit. With 2 points left two grants
  // would be right, so exactly 1 is required before the race.
  ASSERT_EQ(AvailableSkillPoints(1, ownedOf(spent), catalogue_), 1);
  EXPECT_EQ(race(contenders), 1);
  EXPECT_EQ(record().skills.size(), spent.size() + 1);
}

// The player's unlock through the client: without points the dialog and no request; with
// points the character owns the skill on both sides and the two events are raised.
TEST_F(SkillsAcross, theClientUnlocksWithPointsAndShowsTheDialogWithout) {
  const std::string top = aDeepColumn().row1.front();
  // Leaves one point less than the skill costs, and does so before the client loads, so that its
  // copy shows the shortage too.
  setOwned(spendingDownTo(skill(top).cost - 1, {top}));
  loadAsClient();
  bool loaded = false;
  SkillsRepository::LoadSkills([&] { SkillTreeRepository::LoadSkillTrees([&] { loaded = true; }); });
  ASSERT_TRUE(testsupport::runFramesUntil([&] { return loaded; }));
  int raised = 0;
  const auto count = [&] { ++raised; };
  EventManager::StartListening(EventManager::SKILL_POINTS_UPDATED, this, "count", count);
  EventManager::StartListening(EventManager::SKILL_TREE_UPDATED, this, "count", count);

  bool done = false;
  SkillService::UnlockSkill(skill(top), [&] { done = true; });
  // The condition never holds, so frames run for the full limit and a late completion would still
  // be noticed.
  testsupport::runFramesUntil([] { return false; }, 0.5);
  EXPECT_FALSE(done);
  EXPECT_FALSE(DialogUtil::NotHasDialogActive());
  EXPECT_FALSE(IsSkillUnlocked(top, record().skills));

  setOwned({});
  // The stored row was just emptied behind the client's back; its own copy must follow, or it
  // would still count the old skills as spent points.
  CharService::GetPlayerChar().skills.clear();
  SkillService::UnlockSkill(skill(top), [&] { done = true; });
  ASSERT_TRUE(testsupport::runFramesUntil([&] { return done; })) << server().output();
  EXPECT_TRUE(IsSkillUnlocked(top, CharService::GetPlayerChar().skills));
  EXPECT_TRUE(IsSkillUnlocked(top, record().skills));
  // The listeners were on during the refused attempt as well, so a total of 2 leaves no room for
  // events from it.
  EXPECT_EQ(raised, 2);
  // The callbacks refer to the local counter and are registered under this fixture, so they must
  // go before either does.
  EventManager::StopListening(EventManager::SKILL_POINTS_UPDATED, this, "count");
  EventManager::StopListening(EventManager::SKILL_TREE_UPDATED, this, "count");
}

// A build is kept exactly when the client's rule accepts it.
TEST_F(SkillsAcross, theServerKeepsTheBuildsTheRuleAccepts) {
  const auto active = std::ranges::find_if(catalogue_, [](const Skill& s) { return IsActive(s) && s.tree != "oth"; });
  const auto passive = std::ranges::find_if(catalogue_, [](const Skill& s) { return IsPassive(s); });
  ASSERT_NE(active, catalogue_.end());
  ASSERT_NE(passive, catalogue_.end());
  setOwned({active->id, passive->id});
  // Blank positions hold a single space, and every build gets its full length, so a case can only
  // fail over the ids it sets.
  Builds blank;
  for (int32_t n = 1; n <= BUILD_COUNT; ++n) GetBuild(blank, n).assign(BUILD_POSITIONS, " ");

  struct Case {
    const char* what;
    int32_t build;
    std::vector<std::string> ids;
  };
  const std::vector<Case> cases = {
      {"an owned active skill", 1, {active->id}},       {"in the defence build", 5, {active->id}},
      {"a skill not owned", 2, {"no-such-skill"}},      {"a passive skill", 1, {passive->id}},
      {"one skill twice", 3, {active->id, active->id}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Builds builds = blank;
    for (size_t i = 0; i < c.ids.size(); ++i) SetSkill(GetBuild(builds, c.build), i, c.ids[i]);
    bool accepted = true;
    try {
      CheckBuilds(builds, ownedOf({active->id, passive->id}), catalogue_);
    } catch (const std::invalid_argument&) {
      accepted = false;
    }
    // Read anew for each case, because an accepted one changes the record: a later refusal must
    // leave those builds in place, not the first ones.
    const Json before = Json(record().builds);
    const auto answer = post("/chars/builds", Json(builds));
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->status, accepted ? 200 : 400) << answer->body;
    EXPECT_EQ(Json(record().builds), accepted ? Json(builds) : before);
  }
}

}  // namespace
