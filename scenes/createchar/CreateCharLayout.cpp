/*
 * Builds the character creation screen from code: a canvas with panels for language, race and
 * name, and a CreateCharScene whose fields are pointed at the widgets it has to reach.
 * buildCreateCharScene() makes the language panel alone; buildChoicePanels() adds the other two
 * and can be called again. Texts are looked up while a panel is built, so one made before a
 * language change keeps the old wording until it is rebuilt or reworded. Each panel starts hidden
 * and has to be activated before it can be seen.
 */
#include "scenes/createchar/CreateCharLayout.h"

#include <functional>
#include <string_view>

#include "components/ButtonPrice.h"
#include "components/SelectCharComponent.h"
#include "components/SelectCharTemplate.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Picture.h"
#include "engine/core/Scene.h"
#include "engine/core/Templates.h"
#include "engine/ui/Widgets.h"
#include "rules/CharacterNames.h"
#include "scenes/createchar/CreateCharScene.h"
#include "ui/MultilanguageRepository.h"
#include "ui/Theme.h"

namespace gloomward {

using engine::GameObject;
using engine::RectTransform;
using Texts = MultilanguageRepository;

namespace {

// A handler of the screen, safe to run after the screen is gone.
std::function<void()> on(CreateCharScene& screen, void (CreateCharScene::*handler)()) {
  // The screen sits under the root "Script" and the buttons under the canvas, so either can be
  // destroyed first. The lambda therefore holds a Ref and asks it at each click, where a plain
  // pointer could dangle.
  return [self = engine::Ref<CreateCharScene>(&screen), handler] {
    if (CreateCharScene* s = self.get()) (s->*handler)();
  };
}

GameObject& addScreenPanel(GameObject& canvas, const char* name) {
  GameObject& panel = canvas.addChild(name);
  panel.rect() = RectTransform::fill();
  panel.setActive(false);
  return panel;
}

engine::Label& addHeading(GameObject& panel, const std::string& text) {
  auto& heading = Theme::addLabel(panel, "title", RectTransform::band(50, 120, 40), text, 76, Theme::TITLE);
  heading.style.bold = true;
  return heading;
}

// The two buttons at the foot of a panel: left and right.
RectTransform footLeft() { return RectTransform{{0, 1}, {0.5f, 1}, {60, -200}, {-20, -60}}; }
// The left button ends 20 before the middle and the right one begins 20 after it, so 40 lies
// between them. Both are 140 high, from 200 to 60 above the foot.
RectTransform footRight() { return RectTransform{{0.5f, 1}, {1, 1}, {20, -200}, {-60, -60}}; }

void addFlagButton(GameObject& panel, const char* name, float shift, std::string_view flag, const char* captionKey,
                   std::function<void()> click) {
  auto& button = Theme::addButton(panel, name, RectTransform::at({0.5f, 0.5f}, {400, 420}, {shift, 60}),
                                  Texts::GetValue(captionKey));
  button.addListener(std::move(click));
  // The picture stops 130 above the button's foot, which leaves room for the caption, set at the
  // bottom end of a rect that closes 34 above the foot.
  Theme::addPicture(button.gameObject(), "flag", RectTransform{{0, 0}, {1, 1}, {50, 40}, {-50, -130}}, flag);
  if (engine::Label* caption = Theme::buttonCaption(button.gameObject())) {
    caption->style.vertical = engine::Align::End;
    caption->gameObject().rect() = RectTransform{{0, 0}, {1, 1}, {12, 0}, {-12, -34}};
  }
}

void buildRacePanel(GameObject& canvas, CreateCharScene& screen) {
  GameObject& panel = addScreenPanel(canvas, "panelSelectRace");
  addHeading(panel, Texts::GetValue(screen.IsCreation() ? "choose_race" : "change_race_title"));
  if (GameObject* selector = engine::Engine::current().templates().instantiate(SELECT_CHAR_TEMPLATE, &panel)) {
    // The template's own height is read before its rect is replaced, so the selector keeps that
    // height in its place under the heading.
    selector->rect() = RectTransform::band(180, selector->rect().size().y);
    screen.selectCharComponent = selector->getComponent<SelectCharComponent>();
    // Beside the growth bars, which it explains.
    auto& help = Theme::addButton(*selector, "btnAttributesHelp", RectTransform::at({1, 0}, {100, 100}, {-70, 1330}),
                                  "?", Theme::BUTTON_NEUTRAL);
    help.addListener(on(screen, &CreateCharScene::AttributesHelpClick));
  }
  auto& back = Theme::addButton(panel, "btnBack", footLeft(), Texts::GetValue("back"));
  back.addListener(on(screen, &CreateCharScene::BtnBackToLanguage));
  back.cancel = true;
  screen.back = &back;
  auto& next = Theme::addButton(panel, "btnNext", footRight(), Texts::GetValue("next"), Theme::BUTTON_GREEN);
  next.addListener(on(screen, &CreateCharScene::BtnNextClick));
  screen.next = &next;
  // Cancel lies on the same rect as back, and the price button on the same rect as next, so only
  // one of each pair should be visible at a time. Nothing is hidden here; the screen's fields
  // back, next, cancel and changeRace give access to all four for switching.
  auto& cancel = Theme::addButton(panel, "btnCancel", footLeft(), Texts::GetValue("Cancel"), Theme::BUTTON_RED);
  cancel.addListener(on(screen, &CreateCharScene::CancelClick));
  cancel.cancel = true;
  screen.cancel = &cancel;
  ButtonPrice& change = addPriceButton(panel, "btnChangeRace", footRight(), Theme::BUTTON_GREEN);
  if (auto* button = change.gameObject().getComponent<engine::Button>())
    button->addListener(on(screen, &CreateCharScene::ChangeClick));
  screen.changeRace = &change;
  screen.panelSelectRace = &panel;
}

void buildNamePanel(GameObject& canvas, CreateCharScene& screen) {
  GameObject& panel = addScreenPanel(canvas, "panelSetName");
  addHeading(panel, Texts::GetValue("name_title"));
  GameObject& frame = panel.addChild("frame");
  frame.rect() = RectTransform::at({0.5f, 0}, {560, 560}, {0, 500});
  auto& body = frame.addComponent<engine::Image>(Theme::PANEL, 28);
  body.outline = Theme::PANEL_EDGE;
  body.outlineWidth = 5;
  body.raycastTarget = false;
  screen.charImage = &Theme::addPicture(frame, "charImage", RectTransform::fill(50), "");
  auto& race = Theme::addLabel(panel, "txtRace", RectTransform::band(810, 90), "", 60, Theme::TITLE);
  race.style.bold = true;
  screen.charRace = &race;

  GameObject& fieldObject = panel.addChild("charName");
  fieldObject.rect() = RectTransform::band(960, 130, 120);
  auto& field = fieldObject.addComponent<engine::InputField>();
  field.placeholder = Texts::GetValue("name_hint");
  field.style.size = 56;
  field.style.horizontal = engine::Align::Center;
  field.maxLength = MAX_NAME_LENGTH;
  // Submitting the field does the same as the finish button. The text passed in is ignored, since
  // the screen can reach the field through charName.
  field.onSubmit = [self = engine::Ref<CreateCharScene>(&screen)](const std::string&) {
    if (CreateCharScene* s = self.get()) s->BtnFinishClick();
  };
  screen.charName = &field;
  Theme::addLabel(panel, "txtNameRules", RectTransform::band(1110, 120, 120), Texts::GetValue("name_rules"), 40,
                  Theme::TEXT_DIM);

  auto& back = Theme::addButton(panel, "btnBack", footLeft(), Texts::GetValue("back"));
  back.addListener(on(screen, &CreateCharScene::BtnBackClick));
  back.cancel = true;
  Theme::addButton(panel, "btnFinish", footRight(), Texts::GetValue("create_button"), Theme::BUTTON_GREEN)
      .addListener(on(screen, &CreateCharScene::BtnFinishClick));
  screen.panelSetName = &panel;
}

}  // namespace

void buildLanguagePanel(GameObject& canvas, CreateCharScene& screen) {
  GameObject& panel = addScreenPanel(canvas, "panelSelectLanguage");
  screen.languageHeading = &addHeading(panel, Texts::GetValue("create_char_title"));
  screen.languageTitle =
      &Theme::addLabel(panel, "txtChooseLanguage", RectTransform::at({0.5f, 0.5f}, {900, 120}, {0, -280}),
                       Texts::GetValue("choose_language"), 56);
  // on() takes handlers without arguments, and these clicks pass a language, so they guard the
  // screen with a Ref of their own.
  engine::Ref<CreateCharScene> self(&screen);
  addFlagButton(panel, "btnEnglish", -220, engine::picture("Images/ui/flag-en"), "language_en", [self] {
    if (CreateCharScene* s = self.get()) s->BtnLanguageClick(MultilanguageRepository::EN);
  });
  addFlagButton(panel, "btnPortuguese", 220, engine::picture("Images/ui/flag-pt"), "language_pt", [self] {
    if (CreateCharScene* s = self.get()) s->BtnLanguageClick(MultilanguageRepository::PT);
  });
  screen.panelSelectLanguage = &panel;
}

// The first call finds both refs empty and just builds. A later call destroys the old panels, and
// the new ones take over the screen's fields; they come up hidden and with an empty name field, so
// what was shown or typed before is not carried over.
void buildChoicePanels(GameObject& canvas, CreateCharScene& screen) {
  for (const auto& old : {screen.panelSelectRace, screen.panelSetName})
    if (GameObject* panel = old.get()) panel->destroy();
  buildRacePanel(canvas, screen);
  buildNamePanel(canvas, screen);
}

void buildCreateCharScene(engine::Scene& scene) {
  GameObject& canvas = engine::createCanvas(scene);
  GameObject& background = canvas.addChild("background");
  background.rect() = RectTransform::view();
  background.addComponent<engine::Image>(Theme::SCREEN);
  auto& screen = scene.createRoot("Script").addComponent<CreateCharScene>();
  buildLanguagePanel(canvas, screen);
}

}  // namespace gloomward
