/*
 * Checks how keys become texts on screen. MultilanguageRepository normalises a key, looks it up in
 * the current language and fills in placeholders, localised() picks one of the two texts of a
 * MultiText, and the Multilanguage component replaces the key in a label with its text. The
 * expected strings are those of the language file, so rewording an entry there also means changing
 * them here. The language is kept in the preference store, and tests that do not set one rely on
 * starting without a stored choice.
 */
#include "ui/Multilanguage.h"

#include "UiWorld.h"
#include "engine/ui/Label.h"
#include "model/MultiText.h"
#include "ui/MultilanguageRepository.h"

using gloomward::MultilanguageRepository;

namespace {

class Localisation : public UiWorld {};

// Keys as callers write them, each meaning the entry "no_gold".
class KeySpelling : public Localisation, public ::testing::WithParamInterface<std::string> {};

TEST_P(KeySpelling, findsTheSameEntryAsThePlainKey) {
  EXPECT_EQ(MultilanguageRepository::GetValue(GetParam()), "Not Enough Gold");
}

// The spellings mix line feeds, outer spaces and capitals. In the last one the line feed sits
// inside the key, so trimming the ends would not be enough to find the entry.
INSTANTIATE_TEST_SUITE_P(LineFeedsSpacesAndCapitals, KeySpelling,
                         ::testing::Values("no_gold", "no_gold\n", "  no_gold  ", "NO_Gold", "\n No_GOLD \n",
                                           "no_\ngold"));

TEST_F(Localisation, idsOfTheFileAreNormalisedToo) {
  // The file spells it "Cancel".
  EXPECT_EQ(MultilanguageRepository::GetValue("cancel"), "Cancel");
}

TEST_F(Localisation, withoutAStoredLanguageTheGameSpeaksEnglish) {
  // Checked first, because a stored language would make the English results below say nothing
  // about the default.
  EXPECT_FALSE(platform::PreferenceStore::current().hasKey("language"));
  EXPECT_EQ(MultilanguageRepository::GetLanguage(), "en");
  EXPECT_EQ(MultilanguageRepository::GetValue("yes"), "Yes");
  EXPECT_EQ(gloomward::localised(gloomward::MultiText{"Sword", "Espada"}), "Sword");
}

TEST_F(Localisation, portugueseIsReadFromTheFile) {
  MultilanguageRepository::SetLanguage("pt");
  EXPECT_EQ(platform::PreferenceStore::current().getString("language"), "pt");
  EXPECT_EQ(MultilanguageRepository::GetValue("yes"), "Sim");
  EXPECT_EQ(gloomward::localised(gloomward::MultiText{"Sword", "Espada"}), "Espada");
}

TEST_F(Localisation, aLanguageTheFileLacksShowsTranslateErrorButServerTextsFallToPortuguese) {
  MultilanguageRepository::SetLanguage("es");
  EXPECT_EQ(MultilanguageRepository::GetValue("yes"), "Translate error");
  EXPECT_TRUE(logged("Multilanguage entry id=yes has no text in the language \"es\""));
  // The two lookups treat a language without texts differently. The repository shows its error
  // text, while localised() gives the first text for "en" and the second one for "es" just as for
  // "pt".
  EXPECT_EQ(gloomward::localised(gloomward::MultiText{"Sword", "Espada"}), "Espada");
}

TEST_F(Localisation, anUnknownKeyShowsTranslateErrorAndIsLogged) {
  EXPECT_EQ(MultilanguageRepository::GetValue("no_such_key "), "Translate error");
  // The trailing space is part of the expected line: the log reports the key as the caller wrote
  // it, not in its normalised form.
  EXPECT_TRUE(logged("Multilanguage entry not found id=no_such_key "));
}

TEST_F(Localisation, valuesGoIntoTheirPlaceholders) {
  EXPECT_EQ(MultilanguageRepository::GetValue("lvl_needed", 7), "You must reach level 7 to equip this item.");
  MultilanguageRepository::SetLanguage("pt");
  EXPECT_EQ(MultilanguageRepository::GetValue("lvl_needed", 7),
            "Você precisa alcançar o nível 7 para equipar este item.");
}

TEST_F(Localisation, aValueHoldingAPlaceholderIsNotFormattedAgain) {
  // Without values the placeholder stays in the text, which lets the expected result be built from
  // the entry itself.
  std::string plain = MultilanguageRepository::GetValue("send_negotiation_to");
  ASSERT_NE(plain.find("{0}"), std::string::npos);
  // If the values were inserted one after another into the growing text, the "{1}" brought in by
  // the first value would turn into "x". It has to survive as written.
  std::string text = MultilanguageRepository::GetValue("send_negotiation_to", "{0}{1}", "x");
  std::string expected = plain.replace(plain.find("{0}"), 3, "{0}{1}");
  EXPECT_EQ(text, expected);
}

TEST_F(Localisation, aSecondLoadKeepsTheEntries) {
  MultilanguageRepository::LoadXML();
  EXPECT_EQ(MultilanguageRepository::GetValue("yes"), "Yes");
}

TEST_F(Localisation, aKeyLabelIsTranslatedWhenItStartsOnlyWhileShown) {
  engine::GameObject& canvas = *find("Canvas");
  engine::GameObject& shown = canvas.addChild("shown");
  shown.addComponent<engine::Label>("no_gold");
  shown.addComponent<gloomward::Multilanguage>();
  engine::GameObject& hiddenParent = canvas.addChild("hiddenParent");
  engine::GameObject& hidden = hiddenParent.addChild("hidden");
  auto& hiddenLabel = hidden.addComponent<engine::Label>("no_gold");
  hidden.addComponent<gloomward::Multilanguage>();
  // The parent is switched off before the first frame runs, so the translating component has not
  // started by then and the label keeps its key.
  hiddenParent.setActive(false);
  frames();
  EXPECT_EQ(shown.getComponent<engine::Label>()->text, "Not Enough Gold");
  EXPECT_EQ(hiddenLabel.text, "no_gold");
}

}  // namespace
