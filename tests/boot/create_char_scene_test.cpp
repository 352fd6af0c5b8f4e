// The creation and race-change screen without a server: what each mode shows, the dialogs that
// stop a choice before anything is sent, and the first-run language choice.

#include <gtest/gtest.h>
#include <string>

#include "WholeGame.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Input.h"
#include "engine/ui/Widgets.h"
#include "platform/PreferenceStore.h"
#include "repository/CharRepository.h"
#include "ui/GameSession.h"
#include "ui/LockUtil.h"
#include "ui/MultilanguageRepository.h"

using namespace gloomward;

namespace {

// Opens the creation screen inside the whole game and reaches its objects by their path below the
// canvas, so the tests act through taps and read back what is shown.
struct CreateCharWorld : WholeGame {
  // The mode, "create" or "change", goes into the session before the scene loads, because the load
  // itself carries no argument. The three frames let the new scene run before a test looks at it.
  void open(const std::string& mode) {
    GameSession::save("create-char", mode);
    engine.scenes().load("CreateChar", engine::LoadMode::Single);
    frames(3);
  }
  engine::GameObject* find(const std::string& path) { return engine.scenes().topScene()->find("Canvas/" + path); }
  bool shown(const std::string& path) {
    engine::GameObject* object = find(path);
    return object && object->activeInHierarchy();
  }
  // A wrong path gives a description in place of the text, so a failed comparison names the path
  // instead of crashing on null.
  std::string text(const std::string& path) {
    engine::GameObject* object = find(path);
    if (!object) return "(no " + path + ")";
    if (auto* label = object->getComponent<engine::Label>()) return label->text;
    if (auto* field = object->getComponent<engine::InputField>()) return field->text;
    return "(no text at " + path + ")";
  }
  // The press and release go through the engine's input at the centre of the object, not straight
  // to its handler. A failed ASSERT here returns from this helper only, and the calling test
  // carries on.
  void tap(const std::string& path) {
    engine::GameObject* object = find(path);
    ASSERT_TRUE(object && object->activeInHierarchy()) << path << " is not there to tap";
    engine.input().pointerDown(object->worldRect().center());
    engine.input().pointerUp(object->worldRect().center());
    frames(2);
  }
  // Sets the field directly, without key events. The scene must be open already, since the result
  // of the lookup is used unchecked.
  void typeName(const std::string& name) {
    auto* field = find("panelSetName/charName")->getComponent<engine::InputField>();
    field->setText(name);
  }
  // The name panel, reached in English with the first race.
  void toNamePanel() {
    open("create");
    tap("panelSelectLanguage/btnEnglish");
    tap("panelSelectRace/btnNext");
    ASSERT_TRUE(shown("panelSetName"));
  }
};

TEST(CreateCharScene, creationStartsWithTheLanguageAndShowsItsOwnButtons) {
  CreateCharWorld w;
  w.open("create");
  EXPECT_TRUE(w.shown("panelSelectLanguage"));
  EXPECT_FALSE(w.shown("panelSelectRace"));
  w.tap("panelSelectLanguage/btnPortuguese");
  // The tap itself stores the choice, and the race panel that follows is already in that language.
  EXPECT_EQ(platform::PreferenceStore::current().getString(MultilanguageRepository::LANGUAGE), "pt");
  EXPECT_FALSE(w.shown("panelSelectLanguage"));
  ASSERT_TRUE(w.shown("panelSelectRace"));
  EXPECT_EQ(w.text("panelSelectRace/title"), "Escolha sua raça") << "the panels speak the language chosen";
  EXPECT_EQ(w.text("panelSelectRace/select-char/hp/label"), "PV");
  // Both modes share this panel and differ in its buttons: creation has Next and Back, race change
  // has Cancel and its own confirm button.
  for (const char* mine : {"btnNext", "btnBack"}) EXPECT_TRUE(w.shown(std::string("panelSelectRace/") + mine));
  for (const char* other : {"btnCancel", "btnChangeRace"})
    EXPECT_FALSE(w.shown(std::string("panelSelectRace/") + other));
  // Going back shows the language panel in Portuguese, the language just chosen. Picking English
  // then has to change the texts of a race panel that was already shown once.
  w.tap("panelSelectRace/btnBack");
  EXPECT_EQ(w.text("panelSelectLanguage/txtChooseLanguage"), "Escolha seu idioma");
  w.tap("panelSelectLanguage/btnEnglish");
  EXPECT_EQ(w.text("panelSelectRace/title"), "Choose your race");
}

TEST(CreateCharScene, aLockedRaceGetsTheLockedDialogAndStays) {
  CreateCharWorld w;
  w.open("create");
  w.tap("panelSelectLanguage/btnEnglish");
  // The choice starts on the first race, so one step left goes round the list.
  w.tap("panelSelectRace/select-char/btnLeft");  // Human to Draconid
  w.tap("panelSelectRace/btnNext");
  EXPECT_EQ(w.text("new-dialog/dialog/title"), "Locked");
  EXPECT_TRUE(w.shown("panelSelectRace"));
  EXPECT_FALSE(w.shown("panelSetName"));
}

TEST(CreateCharScene, theNamePanelShowsThePortraitOfTheRaceAndSexChosen) {
  CreateCharWorld w;
  w.open("create");
  w.tap("panelSelectLanguage/btnEnglish");
  w.tap("panelSelectRace/select-char/btnRight");  // Dwarf
  w.tap("panelSelectRace/select-char/btnFemale");
  w.tap("panelSelectRace/btnNext");
  // The picture's name is put together from the race and the sex: "dwarf" with female gives
  // "pvp_dwarf_f".
  EXPECT_EQ(w.find("panelSetName/frame/charImage")->getComponent<engine::Image>()->picture, "Portraits/pvp_dwarf_f");
  EXPECT_EQ(w.text("panelSetName/txtRace"), "Dwarf");
}

// One refused name and the message it must get. `what` becomes part of the test's name, where
// GoogleTest accepts no spaces or hyphens.
struct NameCase {
  const char* what;
  std::string name;
  std::string message;
};

class CreateCharNames : public ::testing::TestWithParam<NameCase> {};

// Nothing is sent: no waiting panel shows.
TEST_P(CreateCharNames, aNameTheServerWouldRefuseGetsTheNameDialog) {
  CreateCharWorld w;
  w.toNamePanel();
  w.typeName(GetParam().name);
  w.tap("panelSetName/btnFinish");
  EXPECT_EQ(w.text("new-dialog/dialog/title"), "Invalid Name");
  EXPECT_EQ(w.text("new-dialog/dialog/message"), GetParam().message);
  EXPECT_EQ(LockUtil::panel.get(), nullptr) << "no waiting panel: nothing was sent";
  EXPECT_TRUE(w.shown("panelSetName"));
}

// The length counts without the spaces around the name: "  Jo  " has six characters but counts as
// two, so it gets the message about length. The last three names are long enough and fail on their
// form: tags, a letter outside A to Z (two bytes in UTF-8), and two spaces in a row, although
// single spaces are allowed.
INSTANTIATE_TEST_SUITE_P(
    Table, CreateCharNames,
    ::testing::Values(NameCase{"TwoLettersAndASpace", "Jo ", "Your name must have at least 3 characters."},
                      NameCase{"SpacesAround", "  Jo  ", "Your name must have at least 3 characters."},
                      NameCase{"Empty", "", "Your name must have at least 3 characters."},
                      NameCase{"ColourTag", "<b>Jo</b>", "3 to 16 letters (A to Z), digits, spaces or hyphens."},
                      NameCase{"Accent", "Jos\xC3\xA9", "3 to 16 letters (A to Z), digits, spaces or hyphens."},
                      NameCase{"TwoSpaces", "Jo  Ann", "3 to 16 letters (A to Z), digits, spaces or hyphens."}),
    [](const auto& info) { return std::string(info.param.what); });

// The two values on the character that decide the button's text, and the text expected from them.
struct PriceCase {
  const char* what;
  int updateRaces;
  bool updateRaceFree;
  std::string shown;
};

class RaceChangeButton : public ::testing::TestWithParam<PriceCase> {};

TEST_P(RaceChangeButton, saysTheChangeIsFreeWhileFreeChangesRemain) {
  CreateCharWorld w;
  // This is the stored character itself and not a copy, so values set through the reference reach
  // the scene. They are set before the scene opens, as the button's text depends on them.
  PlayerChar& hero = *CharRepository::GetPlayerChar();
  hero.updateRaces = GetParam().updateRaces;
  hero.updateRaceFree = GetParam().updateRaceFree;
  w.open("change");
  EXPECT_FALSE(w.shown("panelSelectLanguage"));
  ASSERT_TRUE(w.shown("panelSelectRace"));
  EXPECT_FALSE(w.shown("panelSelectRace/btnNext"));
  EXPECT_TRUE(w.shown("panelSelectRace/btnCancel"));
  // A count above zero wins over the flag: 1 with the flag set still reads "Free (1)". With a
  // count of 0, the flag alone gives plain "Free".
  EXPECT_EQ(w.text("panelSelectRace/btnChangeRace/Text"), GetParam().shown);
  // The change costs nothing in these cases, so no amount is shown.
  EXPECT_FALSE(w.shown("panelSelectRace/btnChangeRace/amount"));
}

INSTANTIATE_TEST_SUITE_P(Table, RaceChangeButton,
                         ::testing::Values(PriceCase{"CountedChanges", 2, false, "Free (2)"},
                                           PriceCase{"CountedChangesFirst", 1, true, "Free (1)"},
                                           PriceCase{"TheFreeChange", 0, true, "Free"}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST(CreateCharScene, aLockedRaceChangesNothingInRaceChange) {
  CreateCharWorld w;
  // A free change is available, so it is the lock on the race, not a price, that stops the change.
  CharRepository::GetPlayerChar()->updateRaces = 1;
  w.open("change");
  w.tap("panelSelectRace/select-char/btnLeft");  // Draconid, not owned
  w.tap("panelSelectRace/btnChangeRace");
  EXPECT_EQ(LockUtil::panel.get(), nullptr) << "no waiting panel: nothing was sent";
  // Unlike in creation, a locked race brings up no dialog here. `shown` is false for an object
  // that does not exist as well as for a hidden one.
  EXPECT_FALSE(w.shown("new-dialog"));
  EXPECT_EQ(engine::Engine::current().scenes().topScene()->name(), "CreateChar");
}

}  // namespace
