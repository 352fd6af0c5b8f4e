/*
 * Checks how the location permission is asked for, answered, remembered and preset. The service
 * puts its prompt into the engine's persistent scene, and the tests answer it as a player would,
 * with a tap on the middle of a button and a frame after it. The answer goes to the callbacks
 * given to request() and into the current PreferenceStore. Reading that store from its file again
 * and making another service stands for the next launch.
 */
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

#include "Process.h"
#include "ScopedEnvironment.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/ui/Input.h"
#include "engine/ui/Widgets.h"
#include "platform/LocationPermissionService.h"
#include "platform/PreferenceStore.h"

namespace {

using platform::LocationPermissionService;
using Start = LocationPermissionService::Start;

// An engine with a game scene whose full-screen button counts taps, and preferences in a
// temporary file.
class LocationPermission : public ::testing::Test {
 protected:
  testsupport::TempFolder folder{"gloomward-permission"};
  std::vector<std::string> lines;
  int sink = 0;
  int gameTaps = 0;
  std::optional<engine::Engine> engine;

  void SetUp() override {
    engine::Log::setEcho(false);
    sink = engine::Log::addSink([this](engine::LogLevel, std::string_view line) { lines.emplace_back(line); });
    loadPreferences();
    engine.emplace(engine::EngineConfig{folder.path(), {1080, 1920}});
    engine->scenes().registerScene("Game", [this](engine::Scene& scene) {
      engine::GameObject& button = engine::createCanvas(scene).addChild("btnPlay");
      // The button fills the canvas, so a tap there that the prompt does not take shows up in
      // gameTaps.
      button.rect() = engine::RectTransform::fill();
      button.addComponent<engine::Button>().addListener([this] { ++gameTaps; });
    });
    engine->scenes().load("Game", engine::LoadMode::Single);
    // A loaded scene is built at the end of a frame; until then there is no button to tap.
    frame();
  }
  void TearDown() override {
    // The current service goes while the engine still exists, because a service destroyed with an
    // open prompt takes the prompt out of the engine's scene.
    LocationPermissionService::setCurrent(nullptr);
    engine.reset();
    platform::PreferenceStore::setCurrent(nullptr);
    engine::Log::removeSink(sink);
    engine::Log::setEcho(true);
  }

  // Reads the preferences file, as a launch does.
  void loadPreferences() {
    auto file = folder.path() / "preferences.json";
    platform::PreferenceStore::setCurrent(std::make_unique<platform::PreferenceStore>(file));
  }
  // The stored answer, "granted" or "denied", or an empty string as long as none was given.
  std::string remembered() const {
    return platform::PreferenceStore::current().getString(LocationPermissionService::PREFERENCE_KEY);
  }

  void frame() { engine->frame(1.0 / 60); }
  // Looked up anew on each call, since the prompt goes away once it is answered; the result is
  // then null. A longer path leads to one of its children.
  engine::GameObject* prompt(const char* path = "SystemPrompt") { return engine->scenes().persistent().find(path); }
  bool promptShown() { return prompt() && prompt()->activeInHierarchy(); }
  void tapAt(engine::Vec2 at) {
    // Press and release at the same point make a tap. The frame gives the engine its turn before
    // the test looks at the outcome.
    engine->input().pointerDown(at);
    engine->input().pointerUp(at);
    frame();
  }
  void tap(const char* path) {
    engine::GameObject* object = prompt(path);
    // A failure here leaves only this helper, and the calling test goes on.
    ASSERT_NE(object, nullptr) << path;
    tapAt(object->worldRect().center());
  }
};

TEST_F(LocationPermission, theFirstRequestShowsThePromptAndWaitsForTheTap) {
  LocationPermissionService service;
  EXPECT_FALSE(service.isAllowed());
  std::vector<bool> answers;
  service.request([&](bool allowed) { answers.push_back(allowed); });
  // Two seconds of game time, enough to show an answer that came by itself shortly after the
  // request.
  for (int i = 0; i < 120; ++i) frame();
  EXPECT_TRUE(service.prompting());
  EXPECT_TRUE(answers.empty()) << "nothing is answered before the player taps";
  ASSERT_NE(prompt("SystemPrompt/panel/message"), nullptr);
  EXPECT_EQ(prompt("SystemPrompt/panel/message")->getComponent<engine::Label>()->text,
            "Allow Gloomward to access this device's location?");

  tap("SystemPrompt/panel/btnAllow");
  EXPECT_EQ(answers, std::vector<bool>{true});
  EXPECT_TRUE(service.isAllowed());
  EXPECT_FALSE(service.prompting());
  EXPECT_EQ(prompt(), nullptr) << "the prompt is gone once answered";

  // Reading the file again shows that the answer reached the disk and not just the store in
  // memory.
  loadPreferences();
  LocationPermissionService nextLaunch;
  EXPECT_TRUE(nextLaunch.isAllowed()) << "the answer is remembered in the preference store";
  // No frame runs between this and the check, so the callback has to be called from within
  // request().
  nextLaunch.request([&](bool allowed) { answers.push_back(allowed); });
  EXPECT_EQ(answers, (std::vector<bool>{true, true})) << "an allowed request is answered at once";
  EXPECT_FALSE(nextLaunch.prompting());
}

TEST_F(LocationPermission, aDenialIsRememberedAndTheNextRequestAsksAgain) {
  std::vector<bool> answers;
  {
    // The service ends with this block, so the denial can reach the next one only through the
    // preferences.
    LocationPermissionService service;
    service.request([&](bool allowed) { answers.push_back(allowed); });
    frame();
    tap("SystemPrompt/panel/btnDeny");
    EXPECT_EQ(answers, std::vector<bool>{false});
    EXPECT_FALSE(service.isAllowed());
    EXPECT_FALSE(service.prompting());
  }
  loadPreferences();
  EXPECT_EQ(remembered(), "denied");

  LocationPermissionService nextLaunch;
  EXPECT_FALSE(nextLaunch.isAllowed());
  nextLaunch.request([&](bool allowed) { answers.push_back(allowed); });
  frame();
  EXPECT_TRUE(promptShown()) << "a denial is not final: the player is asked again";
  tap("SystemPrompt/panel/btnAllow");
  EXPECT_EQ(answers, (std::vector<bool>{false, true}));
  EXPECT_TRUE(nextLaunch.isAllowed());
}

TEST_F(LocationPermission, requestsWhileThePromptShowsShareOneAnswer) {
  LocationPermissionService service;
  int answered = 0;
  service.request([&](bool) { ++answered; });
  service.request([&](bool) { ++answered; });
  frame();
  std::size_t prompts = 0;
  // Counted by hand, because a search by path gives a single object and would hide a second
  // prompt. Each comparison adds 0 or 1.
  for (auto& root : engine->scenes().persistent().roots()) prompts += root->name() == "SystemPrompt";
  EXPECT_EQ(prompts, 1u);
  tap("SystemPrompt/panel/btnDeny");
  EXPECT_EQ(answered, 2);
}

TEST_F(LocationPermission, thePromptCoversTheGameUntilAnswered) {
  LocationPermissionService service;
  service.request();
  frame();
  // The middle of the 1080 by 1920 view, over the game's button.
  engine::Vec2 centre{540, 960};
  tapAt(centre);
  EXPECT_EQ(gameTaps, 0) << "the game's button lies under the prompt";
  EXPECT_TRUE(service.prompting()) << "a tap on the dimmed screen is no answer";
  auto canvases = engine->findGameObjectsWithTag(engine::CANVAS_TAG);
  ASSERT_FALSE(canvases.empty());
  EXPECT_EQ(canvases.back()->scene()->name(), "Game") << "the game's panels still open on its own canvas";

  tap("SystemPrompt/panel/btnAllow");
  // The same tap as before the answer. That it counts now shows it was the prompt that held the
  // first one back.
  tapAt(centre);
  EXPECT_EQ(gameTaps, 1);
}

TEST_F(LocationPermission, thePromptDimsTheMarginsOfAWindowOfAnotherShapeToo) {
  // At a height of 720 a canvas of 1080 by 1920 is only 405 wide, so most of the 1280 is margin
  // and the view begins left of the canvas, at a negative x.
  engine->setViewSize({1280, 720});
  LocationPermissionService service;
  service.request();
  frame();
  const engine::Rect view = engine->viewRect();
  ASSERT_LT(view.x, 0) << "a landscape window leaves margins beside the canvas";
  // Four units in from the left edge, at half height, lies in the margin. The object hit may be a
  // child of the prompt, so the loop climbs to its root before the comparison.
  engine::GameObject* hit = engine->input().hitTest({view.x + 4, view.y + view.h / 2});
  while (hit && hit->parent()) hit = hit->parent();
  EXPECT_EQ(hit, prompt()) << "the margin beside the canvas is not covered by the prompt's backdrop";
}

TEST_F(LocationPermission, aServiceGoneWhileAskingTakesItsPromptAlong) {
  auto service = std::make_unique<LocationPermissionService>();
  bool called = false;
  service->request([&](bool) { called = true; });
  frame();
  // Noted while the prompt is still there, since the button cannot be looked up after the service
  // is gone.
  engine::Vec2 allow = prompt("SystemPrompt/panel/btnAllow")->worldRect().center();
  service.reset();
  tapAt(allow);
  EXPECT_FALSE(called);
  EXPECT_EQ(gameTaps, 1) << "the tap reaches the game again";
  EXPECT_EQ(prompt(), nullptr);
  EXPECT_EQ(remembered(), "");
}

TEST_F(LocationPermission, theStartSettingPresetsTheAnswer) {
  struct Case {
    const char* value;
    Start start;
  };
  // The unknown "yes" comes last because the check after the loop reads the newest log line. It
  // falls back to asking, as unset and empty do.
  for (const Case& c : {Case{nullptr, Start::Ask}, Case{"", Start::Ask}, Case{"ask", Start::Ask},
                        Case{"granted", Start::Granted}, Case{"denied", Start::Denied}, Case{"yes", Start::Ask}}) {
    EXPECT_EQ(LocationPermissionService::startForSetting(c.value), c.start) << (c.value ? c.value : "(unset)");
  }
  EXPECT_TRUE(lines.back().find("\"yes\" is not a permission start") != std::string::npos) << lines.back();

  std::vector<bool> answers;
  LocationPermissionService granted(Start::Granted);
  EXPECT_TRUE(granted.isAllowed());
  granted.request([&](bool allowed) { answers.push_back(allowed); });

  // A preset is stored just as a tapped answer is, so this service replaces the "granted" of the
  // one before it. The stored "denied" is what the asking service further down starts from.
  LocationPermissionService denied(Start::Denied);
  EXPECT_FALSE(denied.isAllowed());
  denied.request([&](bool allowed) { answers.push_back(allowed); });
  denied.request([&](bool allowed) { answers.push_back(allowed); });
  frame();
  EXPECT_EQ(answers, (std::vector<bool>{true, false, false})) << "both answer at once";
  EXPECT_FALSE(promptShown()) << "neither shows the prompt";
  EXPECT_EQ(remembered(), "denied");

  LocationPermissionService ask(Start::Ask);
  EXPECT_FALSE(ask.isAllowed()) << "ask keeps the remembered answer";
}

TEST_F(LocationPermission, theServiceOfTheGameReadsItsStartFromTheEnvironment) {
  ScopedEnvironment env;
  env.set(platform::LOCATION_PERMISSION_SETTING, "granted");
  // With no current service, the next current() makes one that reads the variable, so the variable
  // is set before this.
  LocationPermissionService::setCurrent(nullptr);
  EXPECT_TRUE(LocationPermissionService::current().isAllowed());
  EXPECT_EQ(remembered(), "granted");
}

}  // namespace
