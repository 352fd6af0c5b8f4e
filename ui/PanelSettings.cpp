/*
 * Runs the settings panel. The switch and language handlers change a stored preference through
 * MusicSingleton or MultilanguageRepository and then repaint from the stored values, so the panel
 * keeps no switch state of its own. It remembers only initialLanguage, taken in start, which Close
 * compares with the stored language to choose between going to the splash and just closing.
 */
#include "ui/PanelSettings.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Widgets.h"
#include "net/WsUtil.h"
#include "platform/WebPage.h"
#include "ui/DialogUtil.h"
#include "ui/GameUtil.h"
#include "ui/LockUtil.h"
#include "ui/MultilanguageRepository.h"
#include "ui/MusicSingleton.h"
#include "ui/Settings.h"
#include "ui/Theme.h"

namespace gloomward {
namespace {

// The caption is looked up at each painting, so it appears in the language stored at that moment.
void paintSwitch(engine::Button* button, bool on) {
  if (!button) return;
  if (engine::Label* caption = Theme::buttonCaption(button->gameObject())) {
    caption->text = MultilanguageRepository::GetValue(on ? "settings_on" : "settings_off");
    caption->style.color = on ? PanelSettings::green : PanelSettings::red;
  }
}

void paintLanguage(engine::Image* image, bool chosen) {
  if (image) image->color = chosen ? PanelSettings::chosenLanguage : PanelSettings::otherLanguage;
}

}  // namespace

void PanelSettings::start() {
  initialLanguage = MultilanguageRepository::GetLanguage();
  // Nobody to log out on the splash before the login.
  if (engine::Button* logout = btnLogout.get()) logout->gameObject().setActive(WsUtil::HasToken());
  paintSwitches();
  paintLanguages();
}

void PanelSettings::MusicClick() {
  MusicSingleton::SetEnableMusic(!MusicSingleton::IsMusicEnable());
  paintSwitches();
}

void PanelSettings::SoundEffectsCLick() {
  MusicSingleton::SetEnableSoundEffects(!MusicSingleton::IsSoundEffectEnable());
  paintSwitches();
}

void PanelSettings::AnimationsClick() {
  MusicSingleton::SetAnimationsEnable(!MusicSingleton::IsAnimationsEnable());
  paintSwitches();
}

// The choice is stored at once, but Close decides on the restart. Going from "en" to "pt" and back
// to "en" before closing therefore causes none.
void PanelSettings::LanguageClick(const std::string& language) {
  MultilanguageRepository::SetLanguage(language);
  paintLanguages();
}

void PanelSettings::LogoutClick() { DialogUtil::Logout(); }

void PanelSettings::HelpAndSupportClick() {
  const auto& resources = engine::Engine::current().resources().root();
  platform::openLocalPage(
      std::filesystem::absolute(resources / Settings::HelpPage(MultilanguageRepository::GetLanguage())));
}

void PanelSettings::Close() {
  if (MultilanguageRepository::GetLanguage() != initialLanguage) {
    GameUtil::GoSplash();
    return;
  }
  // ShowPanelByName takes the map lock when it opens a panel, so closing has to give it back
  // before the object goes.
  LockUtil::Unlock();
  LockUtil::UnlockMap();
  gameObject().destroy();
}

void PanelSettings::paintSwitches() {
  paintSwitch(btnMusic.get(), MusicSingleton::IsMusicEnable());
  paintSwitch(btnEffect.get(), MusicSingleton::IsSoundEffectEnable());
  paintSwitch(btnAnimations.get(), MusicSingleton::IsAnimationsEnable());
}

// A stored language that is neither of the two leaves both images dimmed.
void PanelSettings::paintLanguages() {
  const std::string language = MultilanguageRepository::GetLanguage();
  paintLanguage(panelEN.get(), language == MultilanguageRepository::EN);
  paintLanguage(panelPT.get(), language == MultilanguageRepository::PT);
}

}  // namespace gloomward
