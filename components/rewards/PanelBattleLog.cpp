/*
 * Shows a fight as a scrolling list of text lines. The registered template builds the panel and
 * gives its component the list; ShowPanelBattleLog then opens the panel and passes the last fight
 * to Show. Show depends on that reference to the list and does nothing without it. Closing
 * destroys the whole panel.
 */
#include "components/rewards/PanelBattleLog.h"

#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/ui/Widgets.h"
#include "services/BattleLog.h"
#include "ui/GameUtil.h"
#include "ui/MultilanguageRepository.h"
#include "ui/PanelUtil.h"
#include "ui/Theme.h"

namespace gloomward {

using engine::GameObject;
using engine::RectTransform;
using Texts = MultilanguageRepository;

namespace {

constexpr float LINE_HEIGHT = 64;

void addLine(GameObject& list, const std::string& text, engine::Color color) {
  GameObject& row = list.addChild("line");
  row.rect() = RectTransform::band(0, LINE_HEIGHT);
  auto& label = Theme::addLabel(row, "text", RectTransform::fill(), text, 38, color);
  label.style.horizontal = engine::Align::Start;
  // Each row has the fixed height of 64, so a wrapped second line would run into the next row.
  label.style.wrap = false;
}

}  // namespace

void PanelBattleLog::Show(const FightLog& fight) {
  GameObject* list = rows.get();
  if (!list) return;
  // Old rows go first, so calling Show again replaces the account instead of adding to it.
  GameUtil::RemoveAllChildren(list);
  // A fight without lines gets a single dimmed note, so the panel is not blank.
  if (fight.lines.empty()) {
    addLine(*list, Texts::GetValue("battlelog_empty"), Theme::TEXT_DIM);
    return;
  }
  const std::vector<std::string> text = BattleLog::ReadableLines(fight);
  // text[i] is coloured by fight.lines[i], so ReadableLines must give one text per line in the
  // same order. Lines with onEnemy set use the normal text colour, the others the title colour.
  for (size_t i = 0; i < text.size(); ++i) addLine(*list, text[i], fight.lines[i].onEnemy ? Theme::TEXT : Theme::TITLE);
}

GameObject* ShowPanelBattleLog() {
  GameObject* panel = PanelUtil::GetPanel("battle-log");
  PanelUtil::ShowOnTop(panel);
  if (!panel) return nullptr;
  GameUtil::ZeroLocation(panel);
  if (auto* view = panel->getComponent<PanelBattleLog>()) view->Show(BattleLog::Last());
  return panel;
}

void registerBattleLogTemplate(engine::Templates& templates) {
  // The texts are looked up inside the builder, so they are read when it runs and not at
  // registration.
  templates.add(std::string(PanelUtil::FOLDER) + "battle-log", [](GameObject& root) {
    root.rect() = RectTransform::fill();
    Theme::addBackdrop(root);
    GameObject& panel = Theme::addPanel(root, "panel", {980, 1600});
    auto& title = Theme::addLabel(panel, "title", RectTransform::band(30, 110), Texts::GetValue("battlelog_title"), 64,
                                  Theme::TITLE);
    title.style.bold = true;
    GameObject& page = panel.addChild("page");
    page.rect() = RectTransform{{0, 0}, {1, 1}, {30, 160}, {-30, -200}};
    page.addComponent<engine::Image>(Theme::SCREEN, 14);
    GameObject& rows = page.addChild("rows");
    rows.rect() = RectTransform::fill(18);
    rows.addComponent<engine::ScrollList>().spacing = 0;
    auto& close = Theme::addButton(panel, "btnClose", RectTransform::at({0.5f, 1}, {520, 120}, {0, -100}),
                                   Texts::GetValue("result_close"));
    close.cancel = true;
    // The root also holds the backdrop, so destroying it removes both together.
    GameObject* self = &root;
    close.addListener([self] { self->destroy(); });
    // Connects the list to the component; this must be done before Show is called.
    root.addComponent<PanelBattleLog>().rows = &rows;
  });
}

}  // namespace gloomward
