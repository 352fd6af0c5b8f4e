/*
 * Steps the player through a reward, one entry per tap. ShowPanelReward opens the panel and passes
 * the reward to SetChestAndShow, which keeps a copy, counts the entries and calls Next for the
 * first one; the full-size button of the template then calls Next on each tap. index_ is the
 * 1-based number of the entry on show and total_ the number of entries, and ShowEntry turns index_
 * into an item or a currency. The template callback fills the component's label and picture
 * references, which the other methods write to.
 */
#include "components/rewards/PanelReward.h"

#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/ui/Widgets.h"
#include "model/CurrencyType.h"
#include "repository/ItemRepository.h"
#include "repository/RewardRepository.h"
#include "services/ItemQueries.h"
#include "ui/GameUtil.h"
#include "ui/LockUtil.h"
#include "ui/MultilanguageRepository.h"
#include "ui/PanelUtil.h"
#include "ui/Theme.h"

namespace gloomward {

using engine::GameObject;
using engine::RectTransform;
using Texts = MultilanguageRepository;

namespace {

engine::Color colorOf(const CurrencyType& currency) {
  return {currency.color.r, currency.color.g, currency.color.b, currency.color.a};
}

// The currencies after the items, in the order they are shown, with their amounts.
std::vector<std::pair<const CurrencyType*, int32_t>> currencies(const Reward& reward) {
  std::vector<std::pair<const CurrencyType*, int32_t>> shown;
  const std::pair<const CurrencyType*, int32_t> all[] = {
      {&GOLD, reward.gold}, {&GEM, reward.gems}, {&KEYS, reward.keys}};
  // Amounts of zero or less are left out: gold 50, gems 0 and keys 2 give two entries, gold at 0
  // and keys at 1.
  for (const auto& entry : all)
    if (entry.second > 0) shown.push_back(entry);
  return shown;
}

}  // namespace

void PanelReward::SetChestAndShow(const Reward& reward, int32_t chestId, const std::string& text) {
  // Later taps read this copy, so the caller's reward need not outlive the call.
  reward_ = reward;
  index_ = 0;
  // Two items with gold 50 and keys 1 make 4. The currency part has to come from the same function
  // that ShowEntry indexes, or the counter and the entries would disagree.
  total_ = static_cast<int>(reward.items.size() + currencies(reward).size());
  GameUtil::SetText(message.get(), text);
  // With no chest found for the id, the name and picture keep what they had, which is empty on a
  // new panel.
  if (const ChestDetails* chest = RewardRepository::GetChest(chestId)) {
    GameUtil::SetText(chestName.get(), localised(chest->name));
    if (auto* picture = chestPicture.get()) picture->picture = "Images/chests/" + chest->img;
  }
  Next();
  // index_ is still 0 only when the reward had no entries; Next has then taken its closing branch,
  // so the panel is not activated.
  if (index_ > 0) gameObject().setActive(true);
}

// Advances or closes. With total_ 3, the first three calls show entries 1 to 3 and the fourth
// releases both locks and destroys the panel.
void PanelReward::Next() {
  if (index_ == total_) {
    LockUtil::Unlock();
    LockUtil::UnlockMap();
    gameObject().destroy();
    return;
  }
  ++index_;
  GameUtil::SetText(counter.get(), std::to_string(index_) + " / " + std::to_string(total_));
  ShowEntry();
}

void PanelReward::ShowEntry() {
  const auto items = static_cast<int>(reward_.items.size());
  engine::Label* name = entryName.get();
  engine::Image* picture = entryPicture.get();
  if (index_ <= items) {
    const ItemDetails& details = ItemRepository::GetItemDetailById(reward_.items[index_ - 1].item.id);
    if (name) {
      name->text = localised(details.name);
      name->style.color = GetColor(details);
    }
    if (picture) picture->picture = GetSprite(details);
    return;
  }
  // The position counts on past the items: with 2 items, index_ 4 gives 4 - 2 - 1 = 1, the second
  // currency shown. It stays in range because Next stops at total_.
  const auto [currency, amount] = currencies(reward_)[static_cast<size_t>(index_ - items - 1)];
  static const std::pair<const CurrencyType*, const char*> SUFFIX[] = {
      {&GOLD, " gold"}, {&GEM, " gems"}, {&KEYS, " keys"}};
  std::string suffix;
  // Currencies are matched by address, so the list must hold pointers to the same GOLD, GEM and
  // KEYS objects.
  for (const auto& [type, words] : SUFFIX)
    if (type == currency) suffix = words;
  if (name) {
    name->text = std::to_string(amount) + suffix;
    name->style.color = currency == &KEYS ? Theme::TEXT : colorOf(*currency);
  }
  if (picture) picture->picture = currency->GetSprite();
}

// Returns null when the panel could not be shown. For a reward without entries, the returned panel
// has already been told to destroy itself.
GameObject* ShowPanelReward(const Reward& reward, int32_t chestId, const std::string& message) {
  GameObject* panel = PanelUtil::ShowPanelByName("reward");
  if (!panel) return nullptr;
  GameUtil::ZeroLocation(panel);
  if (auto* view = panel->getComponent<PanelReward>()) view->SetChestAndShow(reward, chestId, message);
  return panel;
}

void registerRewardPanelTemplate(engine::Templates& templates) {
  templates.add(std::string(PanelUtil::FOLDER) + "reward", [](GameObject& root) {
    root.rect() = RectTransform::fill();
    Theme::addBackdrop(root);
    GameObject& panel = Theme::addPanel(root, "panel", {900, 1200});
    auto& chest = Theme::addLabel(panel, "txtChest", RectTransform::band(40, 100), "", 60, Theme::TEXT);
    chest.style.bold = true;
    auto& chestPicture = Theme::addPicture(panel, "chest", RectTransform::at({0.5f, 0}, {220, 220}, {0, 270}), "");
    auto& message = Theme::addLabel(panel, "txtMessage", RectTransform::band(390, 90), "", 38, Theme::TEXT_DIM);
    auto& entryPicture = Theme::addPicture(panel, "entry", RectTransform::at({0.5f, 0}, {300, 300}, {0, 650}), "");
    auto& entry = Theme::addLabel(panel, "txtEntry", RectTransform::band(820, 100), "", 56, Theme::TEXT);
    entry.style.bold = true;
    auto& counter = Theme::addLabel(panel, "txtCounter", RectTransform::band(930, 70), "", 42, Theme::TITLE);
    Theme::addLabel(panel, "txtTap", RectTransform::band(-150, 60), Texts::GetValue("reward_tap"), 36, Theme::TEXT_DIM);
    // The component sits on the root, so the destroy in Next takes the backdrop and the tap button
    // along with the panel.
    auto& view = root.addComponent<PanelReward>();
    view.chestName = &chest;
    view.chestPicture = &chestPicture;
    view.message = &message;
    view.counter = &counter;
    view.entryName = &entry;
    view.entryPicture = &entryPicture;
    // The whole panel takes the tap that shows the next entry.
    auto& tap = Theme::addButton(root, "btnNext", RectTransform::fill(), "");
    tap.drawFace = false;
    tap.cancel = true;
    PanelReward* self = &view;
    tap.addListener([self] { self->Next(); });
  });
}

}  // namespace gloomward
