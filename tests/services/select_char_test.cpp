/*
 * Drives the race selector as a player would, by pressing its buttons, and compares what it shows
 * with tables of expected values. A fixture builds the selector from its template and offers short
 * readers for labels, bars and pictures; parameterised fixtures on top of it cover the order of
 * the races, the sliding holders, the growth bars and the locks. A test loads its character, if it
 * needs one, then calls build, and only then taps or reads. Two holders take turns in the frame,
 * so which one shows the current race depends on the moves made so far.
 */
#include <gtest/gtest.h>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "CharWorld.h"
#include "components/SelectCharComponent.h"
#include "components/SelectCharTemplate.h"
#include "components/SlideAnimation.h"
#include "engine/ui/Widgets.h"
#include "services/RaceType.h"
#include "ui/GameUtil.h"

using gloomward::RaceType;
using gloomward::SelectCharComponent;
using gloomward::SlideAnimation;

namespace {

// The selector built from its template on the Home canvas, started.
class SelectCharWorld : public CharWorld {
 protected:
  // Both pointers are set by build and stay null until then. The readers below follow root without
  // a check.
  engine::GameObject* root = nullptr;
  SelectCharComponent* selector = nullptr;

  void SetUp() override {
    CharWorld::SetUp();
    gloomward::registerSelectCharTemplate(engine.templates());
  }

  // Called by the test rather than by SetUp, so that a test can load a character first and have
  // the selector start with it.
  void build() {
    root =
        engine.templates().instantiate(gloomward::SELECT_CHAR_TEMPLATE, engine.scenes().topScene()->findRoot("Canvas"));
    ASSERT_NE(root, nullptr);
    selector = root->getComponent<SelectCharComponent>();
    ASSERT_NE(selector, nullptr);
    // Runs frames so the new components get started before a test reads them.
    frames();
  }

  // The paths start at the selector's root and must exist, as the result of find is used straight
  // away.
  std::string text(const char* path) const { return root->find(path)->getComponent<engine::Label>()->text; }
  float bar(const char* name) const {
    return root->find(std::string(name) + "/bar")->getComponent<engine::FillBar>()->value;
  }
  engine::GameObject& holder(const char* name) const { return *root->find(std::string("frame/") + name); }
  const std::string& picture(const char* name) const { return holder(name).getComponent<engine::Image>()->picture; }
  bool lockShown() const { return root->find("frame/lock")->activeSelf(); }
  void tap(const char* button) { root->find(button)->getComponent<engine::Button>()->press(); }

  // Taps once per letter: R goes right and any other letter goes left. An empty string leaves the
  // first race showing.
  void move(const std::string& moves) {
    for (char step : moves) tap(step == 'R' ? "btnRight" : "btnLeft");
  }
};

struct MovesCase {
  const char* name;
  const char* moves;  // R for right, L for left
  const char* race;
  const char* previous;
  const char* next;
};

// GoogleTest finds this by the type of the parameter and prints the case's name in place of its
// raw bytes. It has to stay in the same namespace as the struct.
void PrintTo(const MovesCase& c, std::ostream* out) { *out << c.name; }

class SelectCharMoves : public SelectCharWorld, public ::testing::WithParamInterface<MovesCase> {};

TEST_P(SelectCharMoves, showsTheRaceReachedAndItsNeighbours) {
  build();
  move(GetParam().moves);
  EXPECT_EQ(selector->GetSelected().name, GetParam().race);
  EXPECT_EQ(text("txtName"), GetParam().race);
  EXPECT_EQ(text("lblPrevious"), GetParam().previous);
  EXPECT_EQ(text("lblNext"), GetParam().next);
  EXPECT_EQ(text("txtBonus"), selector->GetSelected().bonus);
  EXPECT_EQ(text("txtDescription"), selector->GetSelected().GetDescription());
  EXPECT_FALSE(text("txtDescription").empty());
}

// The cases follow one ring: Human, Dwarf, Orc, Forest Elf, Dark Elf, Draconid, then Human again.
// Three steps right reach Forest Elf, five reach Draconid and six come back to the start. "RLLR"
// passes Dwarf, Human and Draconid and ends on Human, so it crosses the seam in both directions.
INSTANTIATE_TEST_SUITE_P(Carousel, SelectCharMoves,
                         ::testing::Values(MovesCase{"humanFirst", "", "Human", "Draconid", "Dwarf"},
                                           MovesCase{"leftOfHumanIsDraconid", "L", "Draconid", "Dark Elf", "Human"},
                                           MovesCase{"rightOfHuman", "R", "Dwarf", "Human", "Orc"},
                                           MovesCase{"lastBeforeWrapping", "RRRRR", "Draconid", "Dark Elf", "Human"},
                                           MovesCase{"fullLapComesBack", "RRRRRR", "Human", "Draconid", "Dwarf"},
                                           MovesCase{"highElfIsSkipped", "RRR", "Forest Elf", "Orc", "Dark Elf"},
                                           MovesCase{"twoLeft", "LL", "Dark Elf", "Forest Elf", "Draconid"},
                                           MovesCase{"backAndForth", "RLLR", "Human", "Draconid", "Dwarf"}),
                         [](const auto& info) { return std::string(info.param.name); });

// One direction of travel: the button, the state each holder must enter, the side the new picture
// comes from as an x position, and the picture it brings.
struct SlideCase {
  const char* name;
  const char* button;
  const char* leaving;
  const char* arriving;
  float arrivingFrom;
  const char* racePicture;
};

void PrintTo(const SlideCase& c, std::ostream* out) { *out << c.name; }

class SelectCharSlide : public SelectCharWorld, public ::testing::WithParamInterface<SlideCase> {};

TEST_P(SelectCharSlide, theHolderInsideLeavesAndTheOtherBringsTheNewRace) {
  const SlideCase& c = GetParam();
  build();
  EXPECT_TRUE(holder("char1").activeSelf());
  EXPECT_FALSE(holder("char2").activeSelf());
  EXPECT_EQ(picture("char1"), "monster-imgs/pvp_human_m");

  tap(c.button);
  EXPECT_EQ(holder("char1").getComponent<SlideAnimation>()->state(), c.leaving);
  EXPECT_EQ(holder("char2").getComponent<SlideAnimation>()->state(), c.arriving);
  EXPECT_EQ(picture("char2"), c.racePicture);
  EXPECT_TRUE(holder("char2").activeSelf());

  frames(6);  // 0.1 s: on its way from its side toward the frame
  // Multiplying by the starting position lets one pair of checks serve both sides. From -620, a
  // position of -300 gives 186000: above zero, so still on its own side, and below 620 squared,
  // 384400, so nearer the frame than where it began.
  const float halfway = holder("char2").transform().localPosition.x;
  EXPECT_GT(halfway * c.arrivingFrom, 0);
  EXPECT_LT(halfway * c.arrivingFrom, c.arrivingFrom * c.arrivingFrom);

  // Together with the six frames before, this makes 18 frames or 0.3 s. The comparison with zero
  // is exact, so the slide must end on its target and not merely near it.
  frames(12);  // past 0.25 s
  EXPECT_EQ(holder("char2").transform().localPosition.x, 0);
  EXPECT_TRUE(holder("char2").activeSelf());
  EXPECT_FALSE(holder("char1").activeSelf());

  // The roles have swapped: the next move sends char2 out and brings char1 back.
  tap(c.button);
  EXPECT_EQ(holder("char2").getComponent<SlideAnimation>()->state(), c.leaving);
  EXPECT_EQ(holder("char1").getComponent<SlideAnimation>()->state(), c.arriving);
  EXPECT_TRUE(holder("char1").activeSelf());
}

// The new race comes in from the side opposite to the one the old race leaves by: for the right
// button the old one goes right while the new one starts at -620.
INSTANTIATE_TEST_SUITE_P(
    Carousel, SelectCharSlide,
    ::testing::Values(SlideCase{"right", "btnRight", "to-right", "from-left", -620, "monster-imgs/pvp_dwarf_m"},
                      SlideCase{"left", "btnLeft", "to-left", "from-right", 620, "monster-imgs/pvp_draconid_m"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SlideAnimationStates, anUnknownStateIsRefusedByName) {
  engine::Engine engine{engine::EngineConfig{engine::Resources::defaultRoot(), {1080, 1920}}};
  engine::GameObject object("holder");
  auto& slide = object.addComponent<SlideAnimation>();
  // Caught by hand because the message matters as well as the type: it must quote the refused
  // state.
  try {
    slide.Play("to-up");
    FAIL() << "no error";
  } catch (const std::invalid_argument& error) {
    EXPECT_NE(std::string(error.what()).find("\"to-up\""), std::string::npos) << error.what();
  }
}

// The fill each bar must reach after the moves, in thirds of a full bar, with 1 as full.
struct BarsCase {
  const char* name;
  const char* moves;
  const char* race;
  float hp, atk, def, agi;
};

void PrintTo(const BarsCase& c, std::ostream* out) { *out << c.name; }

class SelectCharBars : public SelectCharWorld, public ::testing::WithParamInterface<BarsCase> {};

TEST_P(SelectCharBars, fillToTheGrowthPerLevel) {
  const BarsCase& c = GetParam();
  build();
  move(c.moves);
  // Stops here if the moves lead to another race, so a wrong path isn't reported as wrong bars.
  ASSERT_EQ(selector->GetSelected().name, c.race);
  EXPECT_FLOAT_EQ(bar("hp"), c.hp);
  EXPECT_FLOAT_EQ(bar("atk"), c.atk);
  EXPECT_FLOAT_EQ(bar("def"), c.def);
  EXPECT_FLOAT_EQ(bar("agi"), c.agi);
}

INSTANTIATE_TEST_SUITE_P(Growth, SelectCharBars,
                         ::testing::Values(BarsCase{"darkElfAgiFullDefAThird", "LL", "Dark Elf", 2.f / 3, 2.f / 3,
                                                    1.f / 3, 1},
                                           BarsCase{"dwarfHpFullAgiAThird", "R", "Dwarf", 1, 2.f / 3, 2.f / 3, 1.f / 3},
                                           BarsCase{"draconidAtkFull", "L", "Draconid", 2.f / 3, 1, 2.f / 3, 2.f / 3},
                                           BarsCase{"humanEven", "", "Human", 2.f / 3, 2.f / 3, 2.f / 3, 2.f / 3}),
                         [](const auto& info) { return std::string(info.param.name); });

// What the player owns is given as race codes, what must be locked as the names shown on screen.
struct LockCase {
  const char* name;
  bool withCharacter;
  std::vector<std::string> owned;
  std::set<std::string> locked;  // race names
};

void PrintTo(const LockCase& c, std::ostream* out) { *out << c.name; }

class SelectCharLock : public SelectCharWorld, public ::testing::WithParamInterface<LockCase> {};

TEST_P(SelectCharLock, marksTheRacesThePlayerMayNotTake) {
  const LockCase& c = GetParam();
  // Without a character the selector is tested as it stands during character creation.
  if (c.withCharacter) {
    gloomward::PlayerChar character = hero();
    character.races = c.owned;
    load(character);
  }
  build();
  // Takes one step per entry of RACES and checks before it taps, so the first race shown is
  // checked too. The rule and the lock picture are compared separately, as either could be wrong
  // alone.
  for (std::size_t i = 0; i < SelectCharComponent::RACES.size(); ++i) {
    const std::string race = selector->GetSelected().name;
    const bool expected = c.locked.contains(race);
    EXPECT_EQ(selector->IsLocked(), expected) << race;
    EXPECT_EQ(lockShown(), expected) << race;
    tap("btnRight");
  }
}

// "draco" must open Draconid just as "draconid" does, which leaves Dark Elf as the one locked race
// in that case.
INSTANTIATE_TEST_SUITE_P(Owners, SelectCharLock,
                         ::testing::Values(LockCase{"creationOnlyTheFreeRaces", false, {}, {"Dark Elf", "Draconid"}},
                                           LockCase{"playerOwningNothing", true, {}, {"Dark Elf", "Draconid"}},
                                           LockCase{"playerOwningTheOldDraconidCode", true, {"draco"}, {"Dark Elf"}},
                                           LockCase{"playerOwningDarkElf", true, {"d-elf"}, {"Draconid"}},
                                           LockCase{"playerOwningBoth", true, {"draconid", "d-elf", "h-elf"}, {}}),
                         [](const auto& info) { return std::string(info.param.name); });

// Asks the rule directly, without building the selector, because the carousel skips this race. A
// null character stands for a player who has none yet, and Orc is open even then.
TEST_F(SelectCharWorld, theHighElfStaysLockedEvenWhenOwned) {
  gloomward::PlayerChar character = hero();
  character.races = {"h-elf"};
  EXPECT_TRUE(gloomward::IsRaceLockedFor(RaceType::HIGH_ELF, &character));
  EXPECT_FALSE(gloomward::IsRaceLockedFor(RaceType::ORC, nullptr));
}

TEST_F(SelectCharWorld, theChosenSexShowsInTheFrameAndCarriesToTheNextRace) {
  build();
  EXPECT_TRUE(selector->IsMale());
  tap("btnFemale");
  EXPECT_FALSE(selector->IsMale());
  EXPECT_EQ(picture("char1"), "monster-imgs/pvp_human_f");
  EXPECT_EQ(selector->GetSprite(selector->IsMale()), "monster-imgs/pvp_human_f");

  tap("btnRight");
  EXPECT_EQ(picture("char2"), "monster-imgs/pvp_dwarf_f");
  // Lets the 0.25 s slide finish, so char2 is the holder in the frame when the sex changes again.
  frames(20);
  selector->SelectSex(true);
  EXPECT_TRUE(selector->IsMale());
  EXPECT_EQ(picture("char2"), "monster-imgs/pvp_dwarf_m");
  EXPECT_EQ(picture("char1"), "monster-imgs/pvp_human_f");  // out of the frame, left alone
}

// Includes the High Elf, which the carousel never reaches. A picture that fails to load is
// reported with its race, and the loop goes on to the others.
TEST_F(CharWorld, everyRaceHasItsFigureAndPortraitForBothSexes) {
  for (const RaceType* race : {&RaceType::HUMAN, &RaceType::DWARF, &RaceType::ORC, &RaceType::FOREST_ELF,
                               &RaceType::HIGH_ELF, &RaceType::DARK_ELF, &RaceType::DRACONID})
    for (bool male : {true, false}) {
      EXPECT_NO_THROW(race->GetSprite(male)) << race->name << male;
      EXPECT_NO_THROW(gloomward::GameUtil::LoadImage("Portraits/" + race->GetPvpImage(male))) << race->name << male;
    }
}

}  // namespace
