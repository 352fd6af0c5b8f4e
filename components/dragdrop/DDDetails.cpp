/*
 * Picks the panel for an item view: its own while that reference is set, otherwise the one the
 * session holds, otherwise null.
 */
#include "components/dragdrop/DDDetails.h"

#include "components/inventory/ItemDetailsInventory.h"
#include "ui/GameSession.h"

namespace gloomward {

ItemDetailsInventory* DDDetails::GetDetailsPanel() const {
  if (ItemDetailsInventory* own = detailsPanel.get()) return own;
  const auto* shared = GameSession::getObjectAs<engine::Ref<ItemDetailsInventory>>(GameSession::ITEM_DETAILS);
  return shared ? shared->get() : nullptr;
}

}  // namespace gloomward
