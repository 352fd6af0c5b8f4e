#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class Button;
class Image;
}  // namespace engine

namespace gloomward {

// The settings panel ("Prefabs/panels/settings"): music, sound effects and animations
// switches, the language, logout, and help and support (the help page the game ships, in the
// game's language). Closing it after a change of language
// restarts the game from the splash scene, so every screen is built again in that language.
class PanelSettings : public engine::Component {
 public:
  static constexpr engine::Color green{1, 233, 47, 255};
  static constexpr engine::Color red{255, 80, 80, 255};  // light enough to read on the switch
  static constexpr engine::Color chosenLanguage{255, 255, 255, 220};
  static constexpr engine::Color otherLanguage{150, 150, 150, 150};  // dimmed, still a flag

  engine::Ref<engine::Button> btnMusic;
  engine::Ref<engine::Button> btnEffect;
  engine::Ref<engine::Button> btnAnimations;
  engine::Ref<engine::Image> panelEN;
  engine::Ref<engine::Image> panelPT;
  engine::Ref<engine::Button> btnLogout;  // offered only while a player is logged in
  std::string initialLanguage;            // the language when the panel opened

  void start() override;

  void MusicClick();
  void SoundEffectsCLick();
  void AnimationsClick();
  void LanguageClick(const std::string& language);
  void LogoutClick();
  void HelpAndSupportClick();
  void Close();

 private:
  void paintSwitches();
  void paintLanguages();
};

}  // namespace gloomward
