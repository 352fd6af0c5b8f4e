/*
 * Checks how a character's currencies change and how a price is tested against them. The change
 * tests build an unloaded character from a Purse, call the amount functions on it, and compare the
 * whole Purse afterwards, in part together with the count of ValuesUpdated events. The
 * affordability and energy tests load a character instead, because CharService answers from the
 * loaded one, and look at which dialog opened. Between them sit checks of the currency catalogue.
 */
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>

#include "CharWorld.h"
#include "model/CurrencyType.h"
#include "model/Price.h"
#include "services/CharAmounts.h"
#include "services/CharService.h"
#include "services/PriceAmounts.h"

using gloomward::PlayerChar;
using gloomward::Price;

namespace {

// What a character holds, the fields AddAmount may touch.
struct Purse {
  int32_t gold, gems, keys, trophies, luckcoin;
  // Comparing the five fields together also catches a change in a currency that should have stayed
  // as it was.
  bool operator==(const Purse&) const = default;
};

Purse purseOf(const PlayerChar& c) { return {c.gold, c.gems, c.k, c.trophies, c.luckcoin}; }

PlayerChar holding(const Purse& purse) {
  PlayerChar c;
  c.gold = purse.gold;
  c.gems = purse.gems;
  c.k = purse.keys;
  c.trophies = purse.trophies;
  c.luckcoin = purse.luckcoin;
  return c;
}

// googletest finds this operator through Purse's namespace and uses it to print both purses when a
// comparison fails.
std::ostream& operator<<(std::ostream& out, const Purse& p) {
  return out << "gold " << p.gold << ", gems " << p.gems << ", keys " << p.keys << ", trophies " << p.trophies
             << ", golden keys " << p.luckcoin;
}

constexpr Purse START{100, 50, 30, 7, 2};

struct AmountCase {
  const char* name;
  Price price;
  bool increment;
  Purse after;
  int events;  // "ValuesUpdated" raised
};

void PrintTo(const AmountCase& c, std::ostream* out) { *out << c.name; }

class AddAmount : public CharWorld, public ::testing::WithParamInterface<AmountCase> {};

TEST_P(AddAmount, changesTheCurrencysFieldAndSpentKeysGiveGoldenKeys) {
  PlayerChar character = holding(START);
  gloomward::AddAmount(character, GetParam().price, GetParam().increment);
  EXPECT_EQ(purseOf(character), GetParam().after);
  EXPECT_EQ(valuesUpdated, GetParam().events);
}

// Spent keys give one golden key per full ten, and that gain raises a second event. Spending 25
// from 30 leaves 5 and gives 25 / 10 = 2, so golden keys go from 2 to 4 with two events; 9 keys
// give none and raise one. A spend of -20 raises the keys to 50 and still gives 2, because the
// size of the amount counts and not its sign.
INSTANTIATE_TEST_SUITE_P(
    Currencies, AddAmount,
    ::testing::Values(AmountCase{"goldIn", {50, "gold"}, true, {150, 50, 30, 7, 2}, 1},
                      AmountCase{"goldOutHasNoFloor", {130, "gold"}, false, {-30, 50, 30, 7, 2}, 1},
                      AmountCase{"gemIn", {5, "gem"}, true, {100, 55, 30, 7, 2}, 1},
                      AmountCase{"trophiesIn", {3, "trophies"}, true, {100, 50, 30, 10, 2}, 1},
                      AmountCase{"goldenKeysIn", {4, "lcoin"}, true, {100, 50, 30, 7, 6}, 1},
                      AmountCase{"tenKeysSpentGiveOne", {10, "keys"}, false, {100, 50, 20, 7, 3}, 2},
                      AmountCase{"twentyFiveKeysSpentGiveTwo", {25, "keys"}, false, {100, 50, 5, 7, 4}, 2},
                      AmountCase{"nineKeysSpentGiveNone", {9, "keys"}, false, {100, 50, 21, 7, 2}, 1},
                      AmountCase{"keysReceivedGiveNone", {10, "keys"}, true, {100, 50, 40, 7, 2}, 1},
                      AmountCase{"aNegativeSpendCountsItsSize", {-20, "keys"}, false, {100, 50, 50, 7, 4}, 2}),
    [](const auto& info) { return std::string(info.param.name); });

class AddAmountRefused : public CharWorld, public ::testing::WithParamInterface<std::string> {};

TEST_P(AddAmountRefused, namesTheCurrencyAndChangesNothing) {
  PlayerChar character = holding(START);
  try {
    gloomward::AddAmount(character, Price(10, GetParam()), false);
    // FAIL() records a failure and returns rather than throwing, so the catch below cannot hide a
    // missing exception.
    FAIL() << GetParam() << " is not a currency a character holds";
  } catch (const std::invalid_argument& error) {
    EXPECT_EQ(std::string(error.what()), "Not possible to AddAmount. currency=" + GetParam());
  }
  EXPECT_EQ(purseOf(character), START);
  EXPECT_EQ(valuesUpdated, 0);
}

// exp, ticket and cash are in the currency catalogue, but AddAmount does not accept them; silver
// is not in the catalogue at all. Gold shows that ids are matched with their case.
INSTANTIATE_TEST_SUITE_P(OutsideTheFive, AddAmountRefused,
                         ::testing::Values("exp", "ticket", "cash", "silver", "", "Gold"));

TEST_F(CharWorld, receivedKeysGiveNoGoldenKeysAndNothingHappensForNone) {
  PlayerChar character = holding(START);
  gloomward::AddKeys(character, 10);
  EXPECT_EQ(purseOf(character), (Purse{100, 50, 40, 7, 2}));
  EXPECT_EQ(valuesUpdated, 1);
  // A zero amount leaves the event count at 1, so listeners are not woken for nothing.
  gloomward::AddKeys(character, 0);
  EXPECT_EQ(valuesUpdated, 1);
  // A negative amount here takes keys away, 40 to 25, without the golden keys that a spend through
  // AddAmount would give, so the two ways are not interchangeable.
  gloomward::AddKeys(character, -15);
  EXPECT_EQ(purseOf(character), (Purse{100, 50, 25, 7, 2}));
}

TEST_F(CharWorld, namedChangesGoThroughTheirCurrency) {
  PlayerChar character = holding(START);
  gloomward::AddGold(character, 1);
  gloomward::RemoveGold(character, 11);
  gloomward::AddGems(character, 2);
  gloomward::RemoveGem(character, 12);
  gloomward::AddTrophies(character, 3);
  gloomward::AddLuckCoin(character, 4);
  gloomward::RemoveAmount(character, Price(10, gloomward::KEYS));
  gloomward::SetTrophies(character, 99);
  // Gold is 100 + 1 - 11, gems 50 + 2 - 12, and keys 30 - 10. Golden keys are 2 + 4 plus 1 for the
  // ten keys spent. SetTrophies overwrites the 10 trophies reached by then.
  EXPECT_EQ(purseOf(character), (Purse{90, 40, 20, 99, 7}));
}

TEST(CurrencyType, theCatalogueHoldsEightCurrenciesWithTheirPictures) {
  const char* ids[] = {"gold", "keys", "gem", "exp", "trophies", "cash", "ticket", "lcoin"};
  for (std::size_t i = 0; i < gloomward::CURRENCY_TYPES.size(); ++i) EXPECT_EQ(gloomward::CURRENCY_TYPES[i].id, ids[i]);
  EXPECT_EQ(gloomward::CurrencyType::GetCurrency("gold").GetSprite(), "Items/currency/coin");
  EXPECT_EQ(gloomward::CurrencyType::GetCurrency("lcoin").GetSprite(), "Items/currency/gkey");
  EXPECT_EQ(gloomward::CurrencyType::GetCurrency("gem").color.b, 251);
  EXPECT_EQ(Price(3, gloomward::TICKET).GetCurrency().img, "arena-ticket");
  EXPECT_FALSE(Price().HasCurrency());
}

TEST(CurrencyType, anUnknownIdIsNotFound) {
  try {
    Price(1, "silver").GetCurrency();
    FAIL() << "silver is not in the catalogue";
  } catch (const std::invalid_argument& error) {
    EXPECT_STREQ(error.what(), "Currency not found. currencyName=silver");
  }
}

struct AffordCase {
  const char* name;
  Price price;
  bool has;
  const char* dialogTitleKey;  // nullptr: no dialog
};

void PrintTo(const AffordCase& c, std::ostream* out) { *out << c.name; }

class Affordability : public CharWorld, public ::testing::WithParamInterface<AffordCase> {};

// The title is compared through its language key, so the texts themselves are not fixed here.
// Cases without a key also demand that no dialog opened.
TEST_P(Affordability, answersFromTheLoadedCharacterAndShowsTheMissingDialog) {
  PlayerChar character = hero();
  character.gold = 100;
  character.k = 5;
  character.gems = 8;
  character.arenaTickets = 2;
  character.luckcoin = 1;
  load(character);

  EXPECT_EQ(gloomward::CharService::HasCurrencyAmount(GetParam().price), GetParam().has);
  if (GetParam().dialogTitleKey)
    EXPECT_EQ(dialogTitle(), gloomward::MultilanguageRepository::GetValue(GetParam().dialogTitleKey));
  else
    EXPECT_EQ(dialogsOpen(), 0);
}

// The limit is inclusive: 100 gold covers a price of 100 and not 101. For exp and silver even a
// price of 0 is refused, and no dialog explains it.
INSTANTIATE_TEST_SUITE_P(Currencies, Affordability,
                         ::testing::Values(AffordCase{"goldExactly", {100, "gold"}, true, nullptr},
                                           AffordCase{"goldShort", {101, "gold"}, false, "no_gold"},
                                           AffordCase{"keysShort", {6, "keys"}, false, "no_keys"},
                                           AffordCase{"gemsShort", {9, "gem"}, false, "no_gem"},
                                           AffordCase{"ticketsEnough", {2, "ticket"}, true, nullptr},
                                           AffordCase{"ticketsShort", {3, "ticket"}, false, "no_ticket"},
                                           AffordCase{"goldenKeysShort", {2, "lcoin"}, false, "no_golden_keys"},
                                           AffordCase{"experienceIsNeverHeld", {0, "exp"}, false, nullptr},
                                           AffordCase{"anUnknownCurrencyIsNeverHeld", {0, "silver"}, false, nullptr}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CharWorld, aMissingCurrencyDialogWaitsWhileAnotherDialogIsOpen) {
  PlayerChar character = hero();
  load(character);
  EXPECT_FALSE(gloomward::CharService::HasGold(1));
  // This check fails as well, but its dialog must not replace or join the one for gold.
  EXPECT_FALSE(gloomward::CharService::HasGems(1));
  EXPECT_EQ(dialogTitle(), gloomward::MultilanguageRepository::GetValue("no_gold"));
  EXPECT_EQ(dialogsOpen(), 1);
}

TEST_F(CharWorld, noEnergyShowsItsDialogAndAsksNothing) {
  PlayerChar character = hero();
  character.ene = 0;
  load(character);
  bool started = false;
  gloomward::CharService::ConsumeOneEnergy({}, [&](uint64_t) { started = true; });
  EXPECT_EQ(dialogTitle(), gloomward::MultilanguageRepository::GetValue("no_energy"));
  // The extra frames give a wrongly started request time to call back before started is read.
  frames(5);
  EXPECT_FALSE(started);
  EXPECT_EQ(gloomward::CharRepository::GetPlayerChar()->ene, 0);
}

}  // namespace
