/*
 * Builds a chest's row and keeps its price and lock in step with the player's values. addChestRow
 * creates the widgets, hands the price button and the locker to the component and only then calls
 * SetChest, which stores the chest and refreshes both. From start to onDestroy the row also
 * refreshes on VALUES_UPDATED, using the stored chest. Taps on the two buttons lead to BuyChest
 * and ShowDropChance.
 */
#include "components/rewards/ChestItemList.h"

#include "components/ButtonPrice.h"
#include "components/rewards/LevelLocker.h"
#include "engine/core/GameObject.h"
#include "engine/core/Picture.h"
#include "engine/ui/Widgets.h"
#include "services/RewardService.h"
#include "ui/EventManager.h"
#include "ui/MultilanguageRepository.h"
#include "ui/PanelUtil.h"
#include "ui/Theme.h"

namespace gloomward {

using engine::GameObject;
using engine::RectTransform;
using Texts = MultilanguageRepository;

void ChestItemList::SetChest(const ChestDetails& chest) {
  // The row keeps its own copy, since the event that triggers a later Refresh brings no chest with
  // it.
  chest_ = chest;
  Refresh();
}

void ChestItemList::Refresh() {
  // Both references may be empty, and the part that is missing is then skipped.
  if (auto* button = price.get()) button->SetPrice(chest_.price);
  // Setting the level also runs the check again, so the lock opens as soon as the character
  // reaches chest_.lv and "rachel" reaches chest_.npcLevel.
  if (auto* lock = locker.get()) lock->SetLevel(chest_.lv, RACHEL, chest_.npcLevel);
}

void ChestItemList::BuyChest() { RewardService::GetReward(chest_, {}); }

void ChestItemList::ShowDropChance() { PanelUtil::ShowPanelDropChance(chest_.drop); }

void ChestItemList::start() {
  EventManager::StartListening(EventManager::VALUES_UPDATED, this, &ChestItemList::Refresh);
}

void ChestItemList::onDestroy() {
  // Event, object and method must be the same as in start, or the subscription would outlive the
  // row.
  EventManager::StopListening(EventManager::VALUES_UPDATED, this, &ChestItemList::Refresh);
}

ChestItemList& addChestRow(GameObject& list, const ChestDetails& chest) {
  GameObject& row = list.addChild("chest-" + std::to_string(chest.id));
  row.rect() = RectTransform::band(0, 300);
  row.addComponent<engine::Image>(Theme::BUTTON_DARK, 20);
  Theme::addPicture(row, "picture", RectTransform::at({0, 0.5f}, {220, 220}, {140, 0}), "Images/chests/" + chest.img);
  // Tier 1 and below get no star.
  if (chest.tier > 1)
    Theme::addPicture(row, "star", RectTransform::at({0, 0}, {70, 70}, {60, 50}), engine::picture("Images/ui/trophy"));
  auto& name = Theme::addLabel(row, "txtName", RectTransform{{0, 0}, {1, 0}, {270, 20}, {-200, 100}},
                               localised(chest.name), 50, Theme::TEXT);
  name.style.bold = true;
  name.style.horizontal = engine::Align::Start;
  auto& description = Theme::addLabel(row, "txtDescription", RectTransform{{0, 0}, {1, 1}, {270, 100}, {-300, -20}},
                                      localised(chest.description), 36, Theme::TEXT_DIM);
  description.style.horizontal = engine::Align::Start;
  description.style.vertical = engine::Align::Start;
  ButtonPrice& price =
      addPriceButton(row, "btnBuy", RectTransform::at({1, 1}, {250, 110}, {-155, -80}), Theme::BUTTON_GREEN);
  // Added after the texts and the price button so that it covers them. Its label starts empty and
  // is filled by the locker.
  GameObject& lock = row.addChild("lock");
  lock.rect() = RectTransform::fill();
  lock.addComponent<engine::Image>(engine::Color{10, 6, 10, 210}, 20);
  auto& lockText = Theme::addLabel(lock, "Description", RectTransform::fill(30), "", 46, Theme::SECTION_TITLE);
  auto& locker = lock.addComponent<LevelLocker>();
  locker.description = &lockText;
  auto* buy = price.gameObject().getComponent<engine::Button>();
  // Only the buy button is switched off by the lock; btnInfo stays out of this list and keeps
  // working.
  locker.buttons = {buy};
  // Above the lock: the odds of a chest can be read before it is reached.
  auto& info = Theme::addButton(row, "btnInfo", RectTransform::at({1, 0}, {100, 100}, {-80, 70}), "?");
  auto& view = row.addComponent<ChestItemList>();
  view.price = &price;
  view.locker = &locker;
  // The listeners hold a plain pointer to the view. Their buttons are children of the same row, so
  // they belong to the same object tree.
  ChestItemList* self = &view;
  if (buy) buy->addListener([self] { self->BuyChest(); });
  info.addListener([self] { self->ShowDropChance(); });
  // Has to come after price and locker are set, because Refresh would otherwise skip them and
  // leave the row unfilled.
  view.SetChest(chest);
  return view;
}

}  // namespace gloomward
