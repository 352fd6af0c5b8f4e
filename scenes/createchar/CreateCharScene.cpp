/*
 * Runs creation and race change as one screen whose panels are shown and hidden in turn. The start
 * method reads the mode from the session: creation waits for a language tap before the race and
 * name panels are built, while race change builds them at once. The panels' buttons lead back to
 * the handlers here, which read the race selector and the name field, check them, lock the
 * interface and send the request. The widget references are filled in by the layout builders, so
 * they may still be empty when a method runs.
 */
#include "scenes/createchar/CreateCharScene.h"

#include "components/ButtonPrice.h"
#include "components/SelectCharComponent.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Widgets.h"
#include "model/CreateChar.h"
#include "model/PlayerChar.h"
#include "net/GameResponse.h"
#include "repository/CharRepository.h"
#include "repository/GemShopRepository.h"
#include "rules/CharacterNames.h"
#include "scenes/createchar/CreateCharLayout.h"
#include "services/CharService.h"
#include "services/PriceAmounts.h"
#include "services/RaceType.h"
#include "ui/DialogUtil.h"
#include "ui/GameSession.h"
#include "ui/GameUtil.h"
#include "ui/LockUtil.h"
#include "ui/MultilanguageRepository.h"
#include "ui/PanelUtil.h"
#include "ui/Theme.h"

namespace gloomward {

using Texts = MultilanguageRepository;

namespace {

void setActive(const engine::Ref<engine::GameObject>& object, bool active) {
  GameUtil::SetActive(object.get(), active);
}

// Switches the whole object that carries the component, not the component alone. An empty
// reference is passed over.
template <class T>
void setActive(const engine::Ref<T>& component, bool active) {
  if (T* c = component.get()) c->gameObject().setActive(active);
}

}  // namespace

void CreateCharScene::start() {
  creation_ = GameSession::getString(MODE_KEY) == CREATE;
  if (creation_) {
    setActive(panelSelectLanguage, true);
    return;
  }
  setActive(panelSelectLanguage, false);
  buildPanels();
  setActive(panelSelectRace, true);
  showRaceChangePrice();
}

void CreateCharScene::buildPanels() {
  // Going back and picking the same language keeps the built panels, and with them the race chosen
  // and the name typed; another language builds them anew. The panel is tested as well because
  // before the first build there is nothing to keep, whatever the language.
  if (panelSelectRace.get() && panelsLanguage_ == Texts::GetLanguage()) return;
  if (engine::GameObject* canvas = gameObject().scene()->findRoot("Canvas")) buildChoicePanels(*canvas, *this);
  panelsLanguage_ = Texts::GetLanguage();
  // New panels hold the buttons of both modes, so this has to follow a build.
  showModeButtons();
}

void CreateCharScene::showModeButtons() {
  setActive(next, creation_);
  setActive(back, creation_);
  setActive(cancel, !creation_);
  setActive(changeRace, !creation_);
}

// Free while free changes remain: the counted ones show how many, the single free change says
// it is free; only then the price.
void CreateCharScene::showRaceChangePrice() {
  ButtonPrice* button = changeRace.get();
  if (!button) return;
  const PlayerChar& character = CharService::GetPlayerChar();
  // With updateRaces at 2 and updateRaceFree also set, this branch wins and the button shows the
  // text for 2. If the product is not found either, the button stays as it was built.
  if (character.updateRaces > 0) {
    button->SetFree(Texts::GetValue("free-count", character.updateRaces));
  } else if (character.updateRaceFree) {
    button->SetFree();
  } else if (const ProductGemShop* product = GemShopRepository::GetFromSKU(RACE_CHANGE_SKU)) {
    button->SetPrice(product->price);
  }
}

void CreateCharScene::BtnLanguageClick(const std::string& language) {
  // Stored first, because buildPanels compares the panels' language with it and the new texts are
  // read in it.
  Texts::SetLanguage(language);
  buildPanels();
  setActive(panelSelectLanguage, false);
  setActive(panelSelectRace, true);
}

// The language panel speaks the language chosen last.
void CreateCharScene::BtnBackToLanguage() {
  setActive(panelSelectLanguage, true);
  setActive(panelSelectRace, false);
  GameUtil::SetText(languageHeading.get(), Texts::GetValue("create_char_title"));
  GameUtil::SetText(languageTitle.get(), Texts::GetValue("choose_language"));
}

void CreateCharScene::BtnNextClick() {
  SelectCharComponent* selector = selectCharComponent.get();
  if (!selector) return;
  // A locked race can be selected but not taken further: the tap ends here, with the race panel
  // still showing.
  if (selector->IsLocked()) {
    DialogUtil::Ok(Texts::GetValue("locked"), Texts::GetValue("race_locked"));
    return;
  }
  setActive(panelSelectRace, false);
  GameUtil::ZeroLocation(panelSetName.get());
  const RaceType& race = selector->GetSelected();
  if (engine::Image* portrait = charImage.get())
    portrait->picture = GameUtil::LoadImage("Portraits", race.GetPvpImage(selector->IsMale()));
  GameUtil::SetText(charRace.get(), race.GetName());
}

void CreateCharScene::BtnBackClick() {
  setActive(panelSelectRace, true);
  setActive(panelSetName, false);
}

// The length is tested on the name as it will be sent, trimmed: "ab " would pass a test made
// before trimming and then be refused by the server, which logs the player out.
void CreateCharScene::BtnFinishClick() {
  SelectCharComponent* selector = selectCharComponent.get();
  engine::InputField* field = charName.get();
  if (!selector || !field) return;
  const std::string name = TrimName(field->text);
  const NameCheck check = CheckCharacterName(name);
  if (check.fault != NameFault::None) {
    const bool tooShort = check.fault == NameFault::TooShort;
    DialogUtil::Ok(Texts::GetValue("invalid_name"), Texts::GetValue(tooShort ? "name_length" : "name_rules"));
    return;
  }
  LockUtil::LockWithPanel();
  const RaceType& race = selector->GetSelected();
  // Neither callback captures the screen, so an answer that comes after the screen is gone does
  // not touch it.
  CharRepository::CreateChar(
      CreateCharVO{name, race.officialName, race.GetCreationImage(selector->IsMale())},
      [] {
        GameUtil::GoSplash();
        LockUtil::Unlock();
      },
      [](const GameResponse& response) {
        LockUtil::Unlock();
        DialogUtil::ShowErrorLoginDialog(Texts::GetValue("error"), response.text);
      });
}

void CreateCharScene::ChangeClick() {
  SelectCharComponent* selector = selectCharComponent.get();
  ButtonPrice* button = changeRace.get();
  if (!selector || !button || selector->IsLocked()) return;
  const PlayerChar& character = CharService::GetPlayerChar();
  // The same two conditions as in showRaceChangePrice, so a change shown as free skips the amount
  // check. Otherwise the price on the button is the one tested, and a refusal ends the tap before
  // anything is locked or sent.
  const bool free = character.updateRaceFree || character.updateRaces > 0;
  if (!free && !HasAmountDialog(button->GetPrice())) return;
  LockUtil::LockWithPanel();
  CharRepository::ChangeRace(selector->GetSelected().officialName, selector->IsMale() ? "m" : "f", [] {
    LockUtil::UnlockMap();
    GameUtil::GoSplash();
  });
}

void CreateCharScene::CancelClick() { GameUtil::GoHome(); }

void CreateCharScene::AttributesHelpClick() { PanelUtil::ShowPanelAttributesHelp(); }

}  // namespace gloomward
