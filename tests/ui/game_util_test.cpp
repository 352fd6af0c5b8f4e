/*
 * Covers the small helpers of GameUtil: formatting of times and names, random draws, loading of
 * pictures, texts and templates, and setters for UI objects. The formatting and random tests need
 * no engine. The picture and text tests run an engine over a temporary folder, while the template
 * and setter tests build a scene in a TestEngine and work on its objects. The random tests seed
 * the shared generator first, so their draws repeat from run to run.
 */
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <set>
#include <unistd.h>

#include "../engine/TestScene.h"
#include "engine/core/Random.h"
#include "engine/ui/Widgets.h"
#include "ui/GameUtil.h"

using namespace std::chrono_literals;
using engine::GameObject;
using engine::Scene;
using gloomward::GameUtil;

TEST(GameUtilText, timeSpansShowTheirTwoLargestUnits) {
  struct Case {
    std::chrono::milliseconds span;
    const char* text;
  };
  // The pair of units depends on the size: days and hours from one day up, hours and minutes from
  // one hour up, minutes and seconds below that. Smaller rests are cut off, not rounded, so 59 s
  // and 999 ms give "00m 59s". Negative spans show as zero, and days may take three digits.
  const Case cases[] = {
      {24h + 3h, "01d 03h"},
      {59min + 5s, "59m 05s"},
      {2h, "02h 00m"},
      {0ms, "00m 00s"},
      {999ms, "00m 00s"},
      {59s + 999ms, "00m 59s"},
      {23h + 59min + 59s, "23h 59m"},
      {24h * 100 + 5h, "100d 05h"},
      {-5s, "00m 00s"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(GameUtil::GetTimeSpanString(c.span), c.text) << c.span.count() << " ms";
    // The same span as a plain count of milliseconds has to give the same text as the chrono
    // value.
    EXPECT_EQ(GameUtil::GetTimeSpanString(static_cast<std::int64_t>(c.span.count())), c.text)
        << c.span.count() << " ms";
  }
}

TEST(GameUtilText, battleTimerShowsMinutesAndSeconds) {
  EXPECT_EQ(GameUtil::GetTimeSpanMS(65s), "01:05");
  EXPECT_EQ(GameUtil::GetTimeSpanMS(0s), "00:00");
  // Hours are dropped, not carried into the minutes: 1 h 2 min 3 s shows "02:03" and not "62:03".
  EXPECT_EQ(GameUtil::GetTimeSpanMS(1h + 2min + 3s), "02:03");
}

TEST(GameUtilText, firstLetterToUpper) {
  struct Case {
    // Both sides are optional because a missing text stays missing, which is not the same as an
    // empty text staying empty.
    std::optional<std::string> in, out;
  };
  // Just the first character changes. The rest keeps its case, so "dWARF" becomes "DWARF" and the
  // second word of "elf lord" stays small.
  const Case cases[] = {
      {"orc", "Orc"},
      {"a", "A"},
      {"", ""},
      {"elf lord", "Elf lord"},
      {"Orc", "Orc"},
      {"dWARF", "DWARF"},
      {std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(GameUtil::FirstLetterToUpper(c.in), c.out) << c.in.value_or("(none)");
}

TEST(GameUtilRandom, rndReachesBothEndsAndNothingOutside) {
  engine::Random::seed(20200314);
  std::set<int> seen;
  // With 300 draws from three values, missing one of them is practically ruled out. Comparing the
  // whole set also catches a value outside the range, such as 0 or 4.
  for (int i = 0; i < 300; ++i) seen.insert(GameUtil::Rnd(1, 3));
  EXPECT_EQ(seen, (std::set<int>{1, 2, 3}));
  // Equal bounds are a valid range with a single value, whereas reversed bounds throw, as the next
  // test shows.
  EXPECT_EQ(GameUtil::Rnd(5, 5), 5);
  for (int i = 0; i < 300; ++i) {
    float f = GameUtil::RndFloat(0.5f, 1.5f);
    ASSERT_GE(f, 0.5f);
    ASSERT_LE(f, 1.5f);
  }
}

TEST(GameUtilRandom, sampleDrawsEveryElementAndRefusesEmptyLists) {
  engine::Random::seed(7);
  const std::vector<std::string> races{"human", "orc", "elf"};
  std::set<std::string> seen;
  for (int i = 0; i < 300; ++i) seen.insert(GameUtil::Sample(races));
  EXPECT_EQ(seen.size(), races.size());
  // An empty list has no element to return and there is no range from 3 to 1. Each case throws its
  // own exception type instead of returning a made-up value.
  EXPECT_THROW(GameUtil::Sample(std::vector<int>{}), std::out_of_range);
  EXPECT_THROW(GameUtil::Rnd(3, 1), std::invalid_argument);
}

namespace {

// An engine reading resources from a folder of its own.
class GameUtilResources : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test name keep the folders apart when several test processes run at
    // the same time.
    root = std::filesystem::temp_directory_path() / (std::string("gloomward-ui-") + std::to_string(::getpid()) + "-" +
                                                     ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(root / "Images/ui");
    std::filesystem::create_directories(root / "LUA");
    // The file holds just the letters "png", so these tests rely on LoadImage finding the file
    // without decoding a picture.
    std::ofstream(root / "Images/ui/close.png") << "png";
    std::ofstream(root / "LUA/battle.txt") << "return 1";
    engine::Log::setEcho(false);
    engine = std::make_unique<engine::Engine>(engine::EngineConfig{root, {1080, 1920}});
  }
  void TearDown() override {
    // The engine goes before its folder is deleted, so it never outlives the files it reads. The
    // log echo is a static setting and has to be switched on again for later tests.
    engine.reset();
    engine::Log::setEcho(true);
    std::filesystem::remove_all(root);
  }

  std::filesystem::path root;
  std::unique_ptr<engine::Engine> engine;
};

// Turns a thrown std::runtime_error into its message so that it can be compared as text. If
// nothing is thrown, the fixed text makes the comparison fail visibly. Exceptions of other types
// pass through to the test framework.
std::string errorOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const std::runtime_error& e) {
    return e.what();
  }
  return "(nothing thrown)";
}

}  // namespace

TEST_F(GameUtilResources, picturesAndTextsByPath) {
  // The result is the path without its extension, and the two-argument form joins folder and name
  // with a slash.
  EXPECT_EQ(GameUtil::LoadImage("Images/ui/close"), "Images/ui/close");
  EXPECT_EQ(GameUtil::LoadImage("Images/ui", "close"), "Images/ui/close");
  EXPECT_EQ(GameUtil::LoadText("LUA/battle"), "return 1");
  EXPECT_EQ(errorOf([] { GameUtil::LoadImage("Images/ui", "missing"); }), "Image not found location=Images/ui/missing");
  EXPECT_EQ(errorOf([] { GameUtil::LoadText("LUA/missing"); }), "Text not found location=LUA/missing");
}

TEST(GameUtilTemplates, aMissingTemplateLogsItsPathAndQuits) {
  TestEngine t;
  t.engine.templates().add("Prefabs/panels/known", [](GameObject& root) { root.addChild("body"); });
  t.open("Home", [](Scene& s) { engine::createCanvas(s); });
  GameObject* canvas = GameUtil::GetTopCanvas();

  GameObject* known = GameUtil::LoadTemplate("Prefabs/panels/known", canvas);
  ASSERT_NE(known, nullptr);
  EXPECT_EQ(known->parent(), canvas);
  EXPECT_FALSE(t.engine.quitRequested());

  // A missing template is treated as fatal: the call returns null and requests a quit with exit
  // code 1. The request does not end the process, which is why the test can still inspect it.
  EXPECT_EQ(GameUtil::LoadTemplate("Prefabs/panels/missing", canvas), nullptr);
  EXPECT_TRUE(t.engine.quitRequested());
  EXPECT_EQ(t.engine.exitCode(), 1);
  EXPECT_TRUE(std::any_of(t.lines.begin(), t.lines.end(),
                          [](auto& l) { return l.find("Prefabs/panels/missing") != std::string::npos; }));
}

TEST(GameUtilSetters, doNothingWithoutATargetAndTextOnlyReachesShownLabels) {
  TestEngine t;
  t.open("Home", [](Scene& s) {
    GameObject& canvas = engine::createCanvas(s);
    canvas.addChild("shown").addComponent<engine::Label>("old");
    // The label's own object stays active and just its parent is switched off. SetText therefore
    // has to look at the whole chain of parents to leave this label alone.
    GameObject& hidden = canvas.addChild("hidden");
    hidden.addChild("text").addComponent<engine::Label>("old");
    hidden.setActive(false);
  });
  GameObject* canvas = GameUtil::GetTopCanvas();
  auto* shown = canvas->find("shown")->getComponent<engine::Label>();
  auto* hidden = canvas->find("hidden/text")->getComponent<engine::Label>();

  GameUtil::SetText(shown, 42);
  GameUtil::SetText(hidden, "new");
  EXPECT_EQ(shown->text, "42");
  EXPECT_EQ(hidden->text, "old");

  // These calls pass by returning without a crash, as there is no target whose state could be
  // compared.
  GameUtil::SetText(nullptr, "x");
  // The casts select the overload, since a bare nullptr would fit GameObject* and Component*
  // equally well.
  GameUtil::SetActive(static_cast<GameObject*>(nullptr), true);
  GameUtil::SetActive(static_cast<engine::Component*>(nullptr), true);
  GameUtil::FillAmount(nullptr, 0.5f);
  GameUtil::SetLast(nullptr);
  GameUtil::BringToTop(nullptr);
  GameUtil::ZeroLocation(nullptr);
  GameUtil::RemoveAllChildren(nullptr);
  GameUtil::SetParentSize(nullptr, canvas, 1, 1);
  EXPECT_EQ(GameUtil::FindContains(nullptr, "x"), nullptr);

  // Given a component, SetActive switches the object that carries it.
  GameUtil::SetActive(shown, false);
  EXPECT_FALSE(shown->gameObject().activeSelf());
}

TEST(GameUtilSetters, childrenAreFoundByPrefixAndRemovedTogether) {
  TestEngine t;
  t.open("Home", [](Scene& s) {
    GameObject& list = s.createRoot("list");
    for (const char* name : {"header", "row-1", "row-2"}) list.addChild(name);
  });
  GameObject* list = t.engine.scenes().topScene()->findRoot("list");
  EXPECT_EQ(GameUtil::FindContains(list, "row")->name(), "row-1");
  EXPECT_EQ(GameUtil::FindContains(list, "footer"), nullptr);

  // The top is the end of the child list, so the header moves from first place to last.
  GameUtil::BringToTop(list->findChild("header"));
  EXPECT_EQ(list->children().back()->name(), "header");

  GameUtil::RemoveAllChildren(list);
  t.frames();
  EXPECT_TRUE(list->children().empty());
}

TEST(GameUtilSetters, parentHeightFollowsItsLaidOutChild) {
  TestEngine t;
  t.open("Home", [](Scene& s) {
    GameObject& canvas = engine::createCanvas(s);
    GameObject& panel = canvas.addChild("panel");
    panel.rect() = engine::RectTransform::at({0.5f, 0}, {800, 200}, {0, 300});
    GameObject& content = panel.addChild("content");
    content.rect() = engine::RectTransform::band(0, 10);
    auto& layout = content.addComponent<engine::VerticalLayout>();
    layout.spacing = 16;
    layout.fitContent = true;
    for (int i = 0; i < 3; ++i)
      content.addChild("row" + std::to_string(i)).rect() = engine::RectTransform::band(0, 100);
  });
  GameObject* panel = GameUtil::GetTopCanvas()->findChild("panel");
  GameObject* content = panel->findChild("content");
  // Remembered before the resize, because only the height may change: offsetMin.y and the width of
  // 800 have to stay.
  float top = panel->rect().offsetMin.y;

  GameUtil::SetParentSize(content, panel, 20, 30);
  // Three rows of 100 and two gaps of 16 make 332, and the 20 and 30 passed in bring it to 382.
  // The panel began at 200, so the value can only come from the resize.
  EXPECT_FLOAT_EQ(panel->rect().size().y, 3 * 100 + 2 * 16 + 20 + 30);
  EXPECT_FLOAT_EQ(panel->rect().size().x, 800);
  EXPECT_FLOAT_EQ(panel->rect().offsetMin.y, top);
}
