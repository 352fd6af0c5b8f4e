#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Button;
class GameObject;
class Image;
class InputField;
class Label;
class Scene;
}  // namespace engine

namespace gloomward {

class ButtonPrice;
class SelectCharComponent;

// The creation and race-change screen. Creation: the language, then race and sex, then the
// name, and the server makes the character. Race change (from the gem shop): race and sex, free
// while free changes remain, else for the gem-shop price of "race-change". Both end by loading
// "Splash", which reloads the character from the server.
class CreateCharScene : public engine::Component {
 public:
  static constexpr const char* MODE_KEY = "create-char";
  static constexpr const char* CREATE = "create";
  static constexpr const char* RACE_CHANGE_SKU = "race-change";

  engine::Ref<engine::GameObject> panelSelectLanguage;
  engine::Ref<engine::Label> languageHeading;
  engine::Ref<engine::Label> languageTitle;
  // The race and name panels, built in the language chosen (buildChoicePanels).
  engine::Ref<engine::GameObject> panelSelectRace;
  engine::Ref<engine::GameObject> panelSetName;
  engine::Ref<engine::Image> charImage;  // the portrait on the name panel
  engine::Ref<engine::Label> charRace;   // the race's name under it
  engine::Ref<SelectCharComponent> selectCharComponent;
  engine::Ref<engine::InputField> charName;
  engine::Ref<engine::Button> next;
  engine::Ref<engine::Button> back;
  engine::Ref<engine::Button> cancel;
  engine::Ref<ButtonPrice> changeRace;

  void start() override;
  bool IsCreation() const { return creation_; }

  // Stores the choice as the player's language and shows the race panel in it.
  void BtnLanguageClick(const std::string& language);
  void BtnBackToLanguage();
  void BtnNextClick();
  void BtnBackClick();
  void BtnFinishClick();
  void ChangeClick();
  void CancelClick();
  void AttributesHelpClick();

 private:
  void buildPanels();
  void showModeButtons();
  void showRaceChangePrice();

  bool creation_ = false;
  std::string panelsLanguage_;  // the language the race and name panels were built in
};

// Builds the scene "CreateChar".
void buildCreateCharScene(engine::Scene& scene);

}  // namespace gloomward
