/*
 * Compares a price with what the loaded character holds and, on request, opens the dialog that
 * fits the missing currency.
 */
#include "services/PriceAmounts.h"

#include "rules/Currencies.h"
#include "services/CharService.h"
#include "ui/DialogUtil.h"
#include "ui/MultilanguageRepository.h"

namespace gloomward {
namespace {

// A currency that matches none of these ids falls through without a dialog, so the false from
// HasAmountDialog is then the only sign of refusal.
void showMissingDialog(const std::string& currency) {
  if (currency == GOLD.id)
    DialogUtil::ShowNoGoldDialog();
  else if (currency == KEYS.id)
    DialogUtil::ShowNoKeysDialog();
  else if (currency == GEM.id)
    DialogUtil::ShowNoGemsDialog();
  else if (currency == TICKET.id)
    DialogUtil::ShowNoTicketsDialog();
  else if (currency == G_KEYS.id)
    DialogUtil::ShowNoGKeysDialog();
}

}  // namespace

bool HasAmount(const Price& price) { return CanAfford(CharService::GetPlayerChar(), price); }

bool HasAmountDialog(const Price& price) {
  if (HasAmount(price)) return true;
  showMissingDialog(price.currency);
  return false;
}

std::string GetCurrencyFormated(const Price& price) { return MultilanguageRepository::GetValue(price.currency); }

}  // namespace gloomward
