/*
 * Gives access to the loaded player record and carries out what changes its experience, energy,
 * trophies and map reach. Requests go through CharRepository, and their callbacks fetch the record
 * afresh because it may have been replaced while waiting. Opening a fight leaves its seed in
 * openedSeed, which TakeOpenedFight later uses up. Power is worked out from the attribute set
 * AttributeService last cached, so it follows that computation and not the record itself.
 */
#include "services/CharService.h"

#include <stdexcept>
#include <utility>

#include "repository/CharRepository.h"
#include "repository/InventoryRepository.h"
#include "repository/SeasonRepository.h"
#include "rules/Levels.h"
#include "rules/Power.h"
#include "rules/PublicView.h"
#include "services/AttributeService.h"
#include "services/CharAmounts.h"
#include "services/CharLevel.h"
#include "services/Incrementable.h"
#include "services/PriceAmounts.h"
#include "ui/DialogUtil.h"
#include "ui/EventManager.h"
#include "ui/MultilanguageRepository.h"

namespace gloomward {
namespace {

// The counters must be built before energy changes; without one this throws instead of following a
// null pointer.
Incrementable& energyOf(PlayerChar& character) {
  if (!character.energyInc)
    throw std::logic_error("The character's energy counter is not built: load \"/params\" before \"/chars\".");
  return *character.energyInc;
}

}  // namespace

// A missing character brings up a dialog as well as the exception. Code for which that is a normal
// state asks CharRepository directly, as UpdateTrophies does.
PlayerChar& CharService::GetPlayerChar() {
  if (PlayerChar* character = CharRepository::GetPlayerChar()) return *character;
  DialogUtil::ShowErrorDialog(MultilanguageRepository::GetValue("error"),
                              MultilanguageRepository::GetValue("char_not_loaded"));
  throw std::logic_error("GetPlayerChar - Char not loaded");
}

CharValues CharService::GetPlayerCharValues() {
  const Inventory* inventory = InventoryRepository::GetInventory();
  // A missing inventory counts as empty here, while a missing character still throws.
  return GetValues(GetPlayerChar(), inventory ? *inventory : Inventory{});
}

// Compares levels before and after, so a gain spanning several levels still gives a single true.
bool CharService::AddExp(int32_t count) {
  PlayerChar& character = GetPlayerChar();
  const int32_t before = GetLv(character);
  character.exp += count;
  return GetLv(character) > before;
}

// Without energy the dialog opens and no request is sent. Otherwise the point is taken off when
// the server answers, and `success` receives the seed of the opened fight.
void CharService::ConsumeOneEnergy(const FightOpening& fight, std::function<void(uint64_t seed)> success) {
  if (GetPlayerChar().ene <= 0) {
    DialogUtil::ShowNoEnergyDialog();
    return;
  }
  CharRepository::ConsumeEnergy(fight, [success = std::move(success)](FightSeed answer) {
    // The record may have been reloaded meanwhile: take the point off the one loaded now.
    energyOf(GetPlayerChar()).Decrement(1);
    // Stored before `success` runs, so the callback can already claim the fight. There is one
    // slot: a newer opening replaces an unclaimed seed.
    openedSeed = answer.seed;
    if (success) success(answer.seed);
  });
}

// Claims a fight once: a matching seed is cleared, so a second call with it returns false. A seed
// that does not match leaves the stored one alone.
bool CharService::TakeOpenedFight(uint64_t seed) {
  if (openedSeed != seed) return false;
  openedSeed.reset();
  return true;
}

void CharService::RecoverEnergyDrink(int32_t count) {
  energyOf(GetPlayerChar()).Increment(count);
  EventManager::TriggerEvent(EventManager::VALUES_UPDATED);
}

void CharService::UpdateTrophies() {
  if (!CharRepository::GetPlayerChar()) return;
  CharRepository::GetTrophies([](TrophiesUpdated answer) {
    // Checked again because the character may have been unloaded before the answer came.
    if (PlayerChar* character = CharRepository::GetPlayerChar()) SetTrophies(*character, answer.trophies);
  });
}

void CharService::GetTrophiesLastSeason(std::function<void(int32_t)> success) {
  CharRepository::GetTrophiesLastSeason([success = std::move(success)](TrophiesUpdated answer) {
    if (success) success(answer.trophies);
  });
}

bool CharService::IsCharId(const std::string& id) { return id == GetPlayerChar().id; }

int64_t CharService::GetExpNeed(int32_t lv) { return ExpForLevel(lv); }

int32_t CharService::GetLvFromExp(int32_t exp) {
  // Answers without touching the player record, so zero or negative experience works with no
  // character loaded.
  if (exp <= 0) return 1;
  return LevelFromExp(exp, GetPlayerChar().maxLevel);
}

// A null set counts as power 0, which is what GetPower gives before the first computation.
int32_t CharService::CalculatePower(const Attr* attr) { return attr ? PowerOf(*attr) : 0; }

int32_t CharService::GetPower() { return CalculatePower(AttributeService::GetAttrCached()); }

Attr CharService::GetPlayerCharAttr() { return AttributeService::GetPlayerCharAttr(); }

Attr CharService::GetOtherCharAttr(const CharValues& values) { return AttributeService::GetOtherCharAttr(values); }

void CharService::RecalcutaleMapRange(PlayerChar& character, const Attr& attr) {
  // The division is single precision on purpose: the reach must match the game's own values.
  const float extra = static_cast<float>(attr.mapRange) / 20.0f;
  // An attribute value of 30 adds 30 / 20 = 1.5 to the default reach. The field is set afresh, not
  // added to, so repeated calls do not pile up.
  character.mapRange = static_cast<double>(extra) + PlayerChar::DEFAULT_MAP_RANGE;
}

const League& CharService::GetLeague() { return GetLeagueFromTrophies(GetPlayerChar().trophies); }

// Walks from the last league back to the first that the trophies reach, which relies on the list
// rising by trophiesNeed. With needs of 0, 100 and 300, a count of 250 skips 300 and gives the
// league at 100. A count below every need gives the first league.
const League& CharService::GetLeagueFromTrophies(int32_t trophies) {
  const std::vector<League>& leagues = SeasonRepository::GetLeagues();
  if (leagues.empty()) throw std::logic_error("No leagues loaded; SeasonRepository::LoadLeagues runs at start-up.");
  for (auto league = leagues.rbegin(); league != leagues.rend(); ++league)
    if (league->trophiesNeed <= trophies) return *league;
  return leagues.front();
}

bool CharService::HasCurrencyAmount(const Price& price) { return HasAmountDialog(price); }

bool CharService::HasGold(int32_t count) { return HasAmountDialog(Price(count, GOLD)); }

bool CharService::HasGems(int32_t count) { return HasAmountDialog(Price(count, GEM)); }

}  // namespace gloomward
