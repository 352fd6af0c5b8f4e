/*
 * Opens the settings panel over a test screen, taps its controls and checks three things against
 * each other: the stored preferences, the live audio object and what the panel shows. The language
 * tests follow a choice up to the moment the panel closes, since that is when the game may restart
 * from the splash. A second, smaller fixture leaves the panel out and checks how the audio object
 * starts, survives scene changes and treats a missing effect. Preferences, audio, token and
 * language are reached through globals, so the order of setup inside a test matters.
 */
#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "UiWorld.h"
#include "engine/ui/Label.h"
#include "net/WsUtil.h"
#include "platform/Audio.h"
#include "ui/LockUtil.h"
#include "ui/MultilanguageRepository.h"
#include "ui/MusicSingleton.h"
#include "ui/PanelSettings.h"
#include "ui/PanelUtil.h"

using gloomward::LockUtil;
using gloomward::MultilanguageRepository;
using gloomward::MusicSingleton;
using gloomward::PanelSettings;
using gloomward::WsUtil;

namespace {

class SettingsPanel : public UiWorld {
 protected:
  platform::PreferenceStore& store() { return platform::PreferenceStore::current(); }

  void SetUp() override {
    UiWorld::SetUp();
    // The audio object is shared through a global, so each test installs a new one; otherwise mute
    // flags set by one test would reach the next.
    platform::Audio::setCurrent(std::make_unique<platform::Audio>());
  }

  void open() {
    // On failure this assertion leaves only the helper, and the calling test carries on.
    ASSERT_NE(gloomward::PanelUtil::ShowPanelSettings(), nullptr);
    frames();
  }

  engine::Label& caption(const std::string& button) {
    return *find("Canvas/settings/panel/" + button + "/Text")->getComponent<engine::Label>();
  }
  engine::Color flag(const std::string& name) {
    return find("Canvas/settings/panel/" + name)->getComponent<engine::Image>()->color;
  }
};

TEST_F(SettingsPanel, eachSwitchShowsItsStoredState) {
  // The one switch this test writes. Music and animations are expected to show ON without the test
  // storing anything for them.
  store().setInt("SOUND_EFFECTS", 0);
  open();
  EXPECT_EQ(caption("btnMusic").text, "ON");
  EXPECT_EQ(caption("btnMusic").style.color, PanelSettings::green);
  EXPECT_EQ(caption("btnEffect").text, "OFF");
  EXPECT_EQ(caption("btnEffect").style.color, PanelSettings::red);
  EXPECT_EQ(caption("btnAnimations").text, "ON");
  // The chosen language's flag has a white tint, which leaves the picture's colours as they are,
  // and is slightly transparent.
  EXPECT_EQ(flag("panelEN"), (engine::Color{255, 255, 255, 220}));
  EXPECT_EQ(flag("panelPT"), PanelSettings::otherLanguage);
  EXPECT_EQ(find("Canvas/settings/panel/title")->getComponent<engine::Label>()->text, "Settings");
}

TEST_F(SettingsPanel, theOtherLanguageIsADimmedFlagNotABlackSquare) {
  open();
  engine::Color other = flag("panelPT");
  // Takes the darkest of the three channels, so one dark channel is enough to fail: a tint of
  // (200, 200, 40) would give 40.
  EXPECT_GE(std::min({other.r, other.g, other.b}), 100) << "the flag's picture is tinted nearly black";
  EXPECT_GT(other.a, 0);
  EXPECT_LT(other.a, flag("panelEN").a) << "the chosen flag should stand out";
}

TEST_F(SettingsPanel, logOutIsOfferedOnlyWhileAPlayerIsLoggedIn) {
  WsUtil::ClearToken();
  open();
  EXPECT_FALSE(find("Canvas/settings/panel/btnLogout")->activeInHierarchy());
  // The first panel has to be gone before the second opens, as both would answer to the same path.
  // The frames let the removal take effect.
  find("Canvas/settings")->destroy();
  frames();
  WsUtil::SetToken("a-token");
  open();
  EXPECT_TRUE(find("Canvas/settings/panel/btnLogout")->activeInHierarchy());
  // The token is shared state, so it is cleared to keep later tests from starting logged in.
  WsUtil::ClearToken();
}

TEST_F(SettingsPanel, musicOffMutesAtOnceAndIsStored) {
  open();
  tap("Canvas/settings/panel/btnMusic");
  EXPECT_TRUE(platform::Audio::current().musicMuted());
  // The default of -1 tells a setting that was never stored from one stored as 0.
  EXPECT_EQ(store().getInt("MUSIC", -1), 0);
  EXPECT_EQ(caption("btnMusic").text, "OFF");

  tap("Canvas/settings/panel/btnMusic");
  EXPECT_FALSE(platform::Audio::current().musicMuted());
  EXPECT_EQ(store().getInt("MUSIC", -1), 1);
}

TEST_F(SettingsPanel, effectsAndAnimationsFlipTheirOwnSettings) {
  open();
  tap("Canvas/settings/panel/btnEffect");
  tap("Canvas/settings/panel/btnAnimations");
  EXPECT_TRUE(platform::Audio::current().effectsMuted());
  // Muting the effects must leave the music alone; the two switches are separate.
  EXPECT_FALSE(platform::Audio::current().musicMuted());
  EXPECT_EQ(store().getInt("SOUND_EFFECTS", -1), 0);
  EXPECT_EQ(store().getInt("ANIMATIONS", -1), 0);
  EXPECT_FALSE(MusicSingleton::IsAnimationsEnable());
}

TEST_F(SettingsPanel, closingWithTheLanguageItOpenedWithDoesNotRestart) {
  open();
  // Tapping the language already in use counts as no change, so closing stays on the Home scene.
  tap("Canvas/settings/panel/panelEN");
  tap("Canvas/settings/panel/btnClose");
  EXPECT_EQ(topScene(), "Home");
  EXPECT_EQ(find("Canvas/settings"), nullptr);
  // Closing must also give back the locks, or the screen below would stay blocked.
  EXPECT_FALSE(LockUtil::locked);
  EXPECT_TRUE(LockUtil::IsMapNotLocked());
}

TEST_F(SettingsPanel, closingAfterAChangeOfLanguageRestartsFromTheSplash) {
  open();
  tap("Canvas/settings/panel/panelPT");
  // The language changes at the tap, while the restart waits until the panel is closed.
  EXPECT_EQ(MultilanguageRepository::GetLanguage(), "pt");
  EXPECT_EQ(flag("panelPT"), (engine::Color{255, 255, 255, 220}));
  EXPECT_EQ(flag("panelEN"), PanelSettings::otherLanguage);
  tap("Canvas/settings/panel/btnClose");
  EXPECT_EQ(topScene(), "Splash");
}

// What counts is the language at closing against the language at opening, not whether a flag was
// tapped in between: en, pt, en is no change.
TEST_F(SettingsPanel, changingTheLanguageBackBeforeClosingDoesNotRestart) {
  open();
  tap("Canvas/settings/panel/panelPT");
  tap("Canvas/settings/panel/panelEN");
  tap("Canvas/settings/panel/btnClose");
  EXPECT_EQ(topScene(), "Home");
}

// The page the game ships, in the built resource tree, in the game's language.
TEST_F(SettingsPanel, helpOpensTheShippedHelpPageInTheGamesLanguage) {
  // The run must have GLOOMWARD_RESOURCES set to the built resource tree, because a path cannot be
  // made from a null pointer.
  const std::filesystem::path built = std::getenv("GLOOMWARD_RESOURCES");
  for (const char* language : {"en", "pt"}) {
    // Opened pages pile up in the list, and the comparison below expects exactly one for each
    // language.
    openedPages.clear();
    // Set before the panel opens, so that the panel sees no change of language when it closes and
    // the next round still has its screen.
    MultilanguageRepository::SetLanguage(language);
    open();
    tap("Canvas/settings/panel/btnSupport");
    const auto page = std::filesystem::absolute(built / "Help" / ("help-" + std::string(language) + ".html"));
    ASSERT_EQ(openedPages, std::vector<std::string>{platform::fileUrl(page)}) << language;
    std::ifstream in(page);
    const std::string html{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // Reads the page itself, so a file with the right name but the wrong language fails too.
    EXPECT_NE(html.find("<html lang=\"" + std::string(language) + "\">"), std::string::npos) << page;
    EXPECT_NE(html.find("preferences.json"), std::string::npos) << "says where the data lives: " << page;
    tap("Canvas/settings/panel/btnClose");
  }
}

TEST_F(SettingsPanel, logoutRunsTheLogoutAndReturnsToTheSplash) {
  int logouts = 0;
  gloomward::DialogUtil::setLogoutAction([&] { ++logouts; });
  WsUtil::SetToken("a-token");
  open();
  tap("Canvas/settings/panel/btnLogout");
  EXPECT_EQ(logouts, 1);
  EXPECT_EQ(topScene(), "Splash");
  WsUtil::ClearToken();
}

TEST_F(SettingsPanel, thePanelStopsTapsOnTheScreenBelow) {
  open();
  // The button lies on the screen under the panel, so its tap counter moves only if a tap gets
  // through.
  tap("Canvas/btnBelow");
  EXPECT_EQ(tapsBelow, 0);
}

class Music : public UiWorld {
 protected:
  void SetUp() override {
    UiWorld::SetUp();
    platform::Audio::setCurrent(std::make_unique<platform::Audio>());
  }
};

TEST_F(Music, storedSwitchesMuteTheNextLaunchFromTheStart) {
  // Stored before the audio object is created, since the test is about what that object takes from
  // the store as it starts.
  platform::PreferenceStore::current().setInt("MUSIC", 0);
  MusicSingleton::Create();
  EXPECT_TRUE(platform::Audio::current().musicMuted());
  EXPECT_FALSE(platform::Audio::current().effectsMuted());
}

TEST_F(Music, thereIsOneAudioObjectAndItSurvivesSceneChanges) {
  MusicSingleton& first = MusicSingleton::Create();
  EXPECT_EQ(&MusicSingleton::Create(), &first);
  engine::GameObject& copy = find("Canvas")->addChild("copy");
  // A second component on another object must neither replace the first instance nor stop it from
  // surviving the scene change.
  copy.addComponent<MusicSingleton>();
  load("Splash");
  EXPECT_EQ(MusicSingleton::instance.get(), &first);
  // The object is looked up among the persistent roots, which a change of scene does not clear.
  EXPECT_EQ(engine.scenes().persistent().findRoot("MusicSingleton"), &first.gameObject());
}

TEST_F(Music, aMissingEffectIsLoggedOnceAndStaysSilent) {
  MusicSingleton& music = MusicSingleton::Create();
  music.PlayAudioEffect("no-such-hit");
  // The repeated request is the point: a lookup that logged each failure would leave two warnings.
  music.PlayAudioEffect("no-such-hit");
  int warnings = 0;
  for (auto& line : lines)
    if (line.starts_with("Sound effect not found location=Audio/effects/no-such-hit")) ++warnings;
  EXPECT_EQ(warnings, 1);
}

}  // namespace
