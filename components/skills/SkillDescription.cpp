/*
 * Builds and fills a panel that describes one skill and, where skills are sold, lets the player
 * buy it. addSkillDescription lays out the widgets once, stores references to them in the
 * component and leaves the panel hidden; Show then puts a skill into them and switches parts on or
 * off to suit it. A tap on the unlock button leads to UnlockClick, which asks SkillService for the
 * skill and, in the callback, calls Show again so that lock and buttons follow the new state.
 */
#include "components/skills/SkillDescription.h"

#include "components/skills/SkillCellComponent.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Picture.h"
#include "engine/core/Resources.h"
#include "engine/ui/Widgets.h"
#include "rules/Skills.h"
#include "services/CharPossessions.h"
#include "services/CharService.h"
#include "services/SkillQueries.h"
#include "services/SkillService.h"
#include "ui/LockUtil.h"
#include "ui/MultilanguageRepository.h"
#include "ui/MusicSingleton.h"
#include "ui/Theme.h"

namespace gloomward {

using Texts = MultilanguageRepository;

void SkillDescription::Show(const Skill& skill) {
  // The copy lets UnlockClick work after the caller's skill is gone. When the unlock callback
  // calls Show, `skill` refers to this very member, so clearing skill_ before the assignment would
  // destroy the argument.
  skill_ = skill;
  if (engine::Label* name = txtName.get()) name->text = localised(skill.nm);
  if (engine::Label* description = txtDescription.get()) description->text = localised(skill.desc);
  if (engine::Image* image = picture.get()) {
    const std::string path = GetSprite(skill);
    image->picture = engine::Engine::current().resources().picture(path) ? path : "Images/ui/skills";
  }
  if (engine::Label* mana = txtMana.get()) {
    mana->text = Texts::GetValue("skill_mana_cost", skill.en);
    // Set both ways on each call, since one panel serves many skills: a passive skill hides the
    // line and the next active one must bring it back.
    mana->gameObject().setActive(!IsPassive(skill));
  }
  if (engine::Label* cooldown = txtCooldown.get()) {
    cooldown->text = Texts::GetValue("skill_cooldown", skill.cooldown);
    cooldown->gameObject().setActive(skill.cooldown > 0);
  }
  // A skill owned is not bought again: the server grants each skill once.
  const bool owned = !offerUnlock || IsSkillUnlocked(skill);
  // Without offerUnlock `owned` is true whatever the player has, so neither the lock nor the
  // unlock button shows.
  if (engine::GameObject* lock = lockOverlay.get()) lock->setActive(!owned);
  // With both buttons out, their centres stand at -220 and 220; at 400 wide each, they leave a gap
  // of 40 between them.
  const bool offered = !owned && IsSkillAbleToUnlock(skill);
  // The close button stands alone in the middle, or beside the unlock button.
  if (engine::Button* close = btnClose.get())
    close->gameObject().rect() = engine::RectTransform::at({0.5f, 1}, {400, 120}, {offered ? 220.0f : 0.0f, -95});
  if (engine::Button* unlock = btnUnlock.get()) {
    unlock->gameObject().setActive(offered);
    if (engine::Label* caption = Theme::buttonCaption(unlock->gameObject()))
      caption->text = Texts::GetValue("skill_unlock_cost", Texts::GetValue("unlock"), std::to_string(skill.cost));
  }
  gameObject().setActive(true);
  gameObject().setAsLastSibling();
}

void SkillDescription::UnlockClick() {
  // skill_ is empty until the first Show. A tap while the lock is held is dropped, so it cannot
  // send a second request.
  if (LockUtil::locked || !skill_) return;
  // Without points enough only the dialog shows, and the panel stays usable.
  if (HasSP(CharService::GetPlayerChar(), skill_->cost)) LockUtil::LockWithPanel();
  // The callback holds a Ref, not `this`, because the panel may be gone when it runs. The lock is
  // released first and in either case; only the redraw depends on the panel.
  SkillService::UnlockSkill(*skill_, [self = engine::Ref<SkillDescription>(this)] {
    LockUtil::Unlock();
    MusicSingleton::Create().PlayAudioEffect("unlock");
    if (SkillDescription* panel = self.get(); panel && panel->skill_) panel->Show(*panel->skill_);
  });
}

void SkillDescription::Hide() {
  SkillCellComponent::ClearMark();
  gameObject().setActive(false);
}

SkillDescription& addSkillDescription(engine::GameObject& parent, const std::optional<engine::RectTransform>& within) {
  using engine::RectTransform;
  engine::GameObject& root = parent.addChild("skillDescription");
  root.rect() = within.value_or(RectTransform::fill());
  auto& description = root.addComponent<SkillDescription>();
  SkillDescription* self = &description;
  // The root itself becomes a button that draws nothing, so that a tap on the backdrop closes the
  // panel. With `within` set, neither backdrop nor button is added.
  if (!within) {
    Theme::addBackdrop(root);
    auto& outside = root.addComponent<engine::Button>();
    outside.drawFace = false;
    outside.addListener([self] { self->Hide(); });
  }

  engine::GameObject& panel = Theme::addPanel(root, "panel", {900, 760});
  description.picture = &Theme::addPicture(panel, "picture", RectTransform{{0, 0}, {0, 0}, {50, 50}, {250, 250}}, "");
  auto& name =
      Theme::addLabel(panel, "name", RectTransform{{0, 0}, {1, 0}, {280, 50}, {-50, 150}}, "", 52, Theme::TITLE);
  name.style.horizontal = engine::Align::Start;
  name.style.bold = true;
  description.txtName = &name;
  auto& mana = Theme::addLabel(panel, "mana", RectTransform{{0, 0}, {1, 0}, {280, 160}, {-50, 210}}, "", 36,
                               engine::Color{140, 200, 255, 255});
  mana.style.horizontal = engine::Align::Start;
  description.txtMana = &mana;
  auto& cooldown = Theme::addLabel(panel, "cooldown", RectTransform{{0, 0}, {1, 0}, {280, 210}, {-50, 260}}, "", 36,
                                   Theme::TEXT_DIM);
  cooldown.style.horizontal = engine::Align::Start;
  description.txtCooldown = &cooldown;
  // The text stops 170 above the panel's bottom. The buttons, 120 high and centred 95 above it,
  // reach up to 155, which leaves 15 between them and the text.
  auto& text = Theme::addLabel(panel, "description", RectTransform{{0, 0}, {1, 1}, {50, 290}, {-50, -170}}, "", 40);
  text.style.horizontal = engine::Align::Start;
  text.style.vertical = engine::Align::Start;
  text.style.wrap = true;
  description.txtDescription = &text;
  // A child of the picture, so the shade and the padlock cover the picture alone and follow its
  // size.
  engine::GameObject& lock = description.picture->gameObject().addChild("lock");
  lock.rect() = RectTransform::fill();
  lock.addComponent<engine::Image>(engine::Color{6, 4, 8, 170}, 12).raycastTarget = false;
  Theme::addPicture(lock, "padlock", RectTransform::fill(50), engine::picture("Images/ui/padlock"));
  lock.setActive(false);
  description.lockOverlay = &lock;
  // This position is final: Show moves only the close button and merely switches this one on or
  // off.
  auto& unlock = Theme::addButton(panel, "btnUnlock", RectTransform::at({0.5f, 1}, {400, 120}, {-220, -95}), "",
                                  Theme::BUTTON_GREEN);
  unlock.addListener([self] { self->UnlockClick(); });
  // "Desbloquear: 10 PH" stays inside the button.
  if (engine::Label* caption = Theme::buttonCaption(unlock.gameObject())) caption->style.shrinkToFit = true;
  unlock.gameObject().setActive(false);
  description.btnUnlock = &unlock;
  auto& close = Theme::addButton(panel, "btnClose", RectTransform::at({0.5f, 1}, {400, 120}, {220, -95}),
                                 Texts::GetValue("close"), Theme::BUTTON_RED);
  close.cancel = true;
  description.btnClose = &close;
  close.addListener([self] { self->Hide(); });
  root.setActive(false);
  return description;
}

}  // namespace gloomward
