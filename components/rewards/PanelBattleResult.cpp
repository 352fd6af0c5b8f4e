/*
 * Shows the outcome of a fight and leads the player out of it. One builder makes both templates
 * and sets the victory flag, and ShowPanelBattleResult picks the template by name and then passes
 * the loot to SetLoot. That flag decides which rows SetLoot adds, so it has to be set by the time
 * the loot arrives. Close releases the map, removes the panel and then hands over to OnClose or
 * the default way back.
 */
#include "components/rewards/PanelBattleResult.h"

#include <utility>

#include "components/rewards/LootItemList.h"
#include "components/rewards/PanelBattleLog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Picture.h"
#include "engine/core/Templates.h"
#include "engine/ui/Widgets.h"
#include "model/CurrencyType.h"
#include "ui/GameUtil.h"
#include "ui/LockUtil.h"
#include "ui/MultilanguageRepository.h"
#include "ui/PanelUtil.h"
#include "ui/Theme.h"

namespace gloomward {

using engine::GameObject;
using engine::RectTransform;
using Texts = MultilanguageRepository;

void PanelBattleResult::SetLoot(const std::optional<Loot>& loot) {
  GameObject* list = rows.get();
  if (!list) return;
  GameUtil::RemoveAllChildren(list);
  // Counts the rows added, which decides at the end whether the note for an empty list appears.
  size_t shown = 0;
  // A victory with 120 exp, 0 trophies, 50 gold, no gems or keys and two items gives four rows:
  // exp, gold and one for each item.
  if (loot && victory) {
    const std::pair<const CurrencyType&, int32_t> amounts[] = {
        {EXP, loot->exp}, {TROPHIES, loot->trophies}, {GOLD, loot->gold}, {GEM, loot->gems}, {KEYS, loot->keys}};
    for (const auto& [currency, amount] : amounts)
      if (amount > 0) {
        addLootRow(*list, std::string(currency.id), amount);
        ++shown;
      }
    for (const Slot& slot : loot->loot) {
      addLootRow(*list, slot.item, 1);
      ++shown;
    }
  } else if (loot) {
    // There is no test for the amount here, so a change of 0 or -8 is shown as well and counts as
    // a row.
    addLootRow(*list, std::string(TROPHIES.id), loot->trophies);
    ++shown;
  }
  // The note appears when there is no loot at all, or when a victory's amounts and items add no
  // row.
  GameUtil::SetActive(emptyNote.get(), shown == 0);
}

void PanelBattleResult::Close() {
  // The map is released here, so leaving the panel by another way would skip this step.
  LockUtil::UnlockMap();
  gameObject().destroy();
  // OnClose is static, so it can be read after destroy() and is shared by both panels. It is not
  // cleared here and applies to later closes until it is set again.
  if (OnClose)
    OnClose();
  else
    GameUtil::GoHomeOrDungeon();
}

GameObject* ShowPanelBattleResult(bool victory, const std::optional<Loot>& loot) {
  GameObject* panel = PanelUtil::ShowPanelByName(victory ? "victory" : "lose");
  // Without a panel the loot is not shown and OnClose does not run.
  if (!panel) return nullptr;
  GameUtil::ZeroLocation(panel);
  if (auto* result = panel->getComponent<PanelBattleResult>()) result->SetLoot(loot);
  return panel;
}

namespace {

void buildResultPanel(GameObject& root, bool victory) {
  root.rect() = RectTransform::fill();
  Theme::addBackdrop(root);
  GameObject& panel = Theme::addPanel(root, "panel", {900, 1300});
  Theme::addPicture(panel, "badge", RectTransform::at({0.5f, 0}, {220, 220}, {0, 160}),
                    victory ? engine::picture("Images/ui/trophy") : engine::picture("Images/ui/close"));
  auto& title = Theme::addLabel(panel, "title", RectTransform::band(290, 110),
                                Texts::GetValue(victory ? "result_victory" : "result_defeat"), 80,
                                victory ? Theme::TITLE : Theme::SECTION_TITLE);
  title.style.bold = true;
  GameObject& rows = panel.addChild("rows");
  rows.rect() = RectTransform{{0, 0}, {1, 1}, {60, 420}, {-60, -330}};
  rows.addComponent<engine::ScrollList>().spacing = 14;
  // The band starts at 460, inside the area of the rows that begins at 420, so the note fills the
  // space of the empty list.
  auto& empty = Theme::addLabel(panel, "txtEmpty", RectTransform::band(460, 100),
                                Texts::GetValue(victory ? "result_no_loot" : "result_lost_text"), 42, Theme::TEXT_DIM);
  auto& log = Theme::addButton(panel, "btnLog", RectTransform::at({0.5f, 1}, {560, 120}, {0, -250}),
                               Texts::GetValue("result_read_log"));
  auto& close = Theme::addButton(panel, "btnClose", RectTransform::at({0.5f, 1}, {560, 120}, {0, -100}),
                                 Texts::GetValue("result_close"), victory ? Theme::BUTTON_GREEN : Theme::BUTTON_RED);
  close.cancel = true;
  auto& component = root.addComponent<PanelBattleResult>();
  // Comes from the template and not from the loot: SetLoot reads it to choose between the full
  // list and the trophies alone.
  component.victory = victory;
  component.rows = &rows;
  component.emptyNote = &empty;
  component.logButton = &log;
  component.closeButton = &close;
  PanelBattleResult* self = &component;
  // The log opens as a panel of its own while this one stays, so closing the log leads back to the
  // result.
  log.addListener([] { ShowPanelBattleLog(); });
  close.addListener([self] { self->Close(); });
}

}  // namespace

void registerBattleResultTemplates(engine::Templates& templates) {
  templates.add(std::string(PanelUtil::FOLDER) + "victory", [](GameObject& root) { buildResultPanel(root, true); });
  templates.add(std::string(PanelUtil::FOLDER) + "lose", [](GameObject& root) { buildResultPanel(root, false); });
}

}  // namespace gloomward
