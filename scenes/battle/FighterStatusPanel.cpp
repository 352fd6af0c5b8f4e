/*
 * Keeps a row of status icons as child objects of the panel, with no list of its own: Shown()
 * reads the children afresh each time and Arrange() places what it finds. Both adding and removing
 * end in Arrange(), so the row closes its gaps. registerStatusTemplate() has to run before the
 * first AddStatus(), which gets its icon from the template added there.
 */
#include "scenes/battle/FighterStatusPanel.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/ui/Widgets.h"
#include "rules/battle/StatusType.h"
#include "ui/MultilanguageRepository.h"
#include "ui/Theme.h"

namespace gloomward {

void FighterStatusPanel::AddStatus(const std::string& key, const StatusType& type) {
  engine::GameObject* icon = engine::Engine::current().templates().instantiate(TEMPLATE, &gameObject());
  if (!icon) return;
  StatusComponent* status = icon->getComponent<StatusComponent>();
  if (status && !type.name.empty()) {
    status->id = key;
    if (engine::Image* picture = status->imageEffect.get()) picture->picture = type.img;
    if (engine::Label* name = status->effectDescription.get())
      name->text = MultilanguageRepository::GetValue("status_" + type.id);
  }
  Arrange();
}

void FighterStatusPanel::RemoveStatus(const std::string& key) {
  // Shown() returns a separate vector, so hiding icons inside the loop does not disturb it, and
  // every shown icon with the key is reached.
  for (StatusComponent* status : Shown()) {
    if (status->id != key) continue;
    // Hidden at once, gone at the end of the frame.
    status->gameObject().setActive(false);
    status->gameObject().destroy();
  }
  Arrange();
}

std::vector<StatusComponent*> FighterStatusPanel::Shown() const {
  std::vector<StatusComponent*> shown;
  for (const auto& child : gameObject().children()) {
    // destroy() takes effect later, so an icon on its way out can still be a child here and has to
    // be left out of the row.
    if (!child->activeSelf() || child->destroyRequested()) continue;
    if (StatusComponent* status = child->getComponent<StatusComponent>()) shown.push_back(status);
  }
  return shown;
}

void FighterStatusPanel::Arrange() {
  float left = 0;
  for (StatusComponent* status : Shown()) {
    // Each icon is 140 wide with 10 free to the next: the third runs from 300 to 440.
    status->gameObject().rect() = engine::RectTransform{{0, 0}, {0, 1}, {left, 0}, {left + ICON_WIDTH - 10, 0}};
    left += ICON_WIDTH;
  }
}

void registerStatusTemplate(engine::Templates& templates) {
  templates.add(FighterStatusPanel::TEMPLATE, [](engine::GameObject& root) {
    root.addComponent<engine::Image>(engine::Color{40, 30, 36, 230}, 12).raycastTarget = false;
    auto& status = root.addComponent<StatusComponent>();
    status.imageEffect =
        &Theme::addPicture(root, "picture", engine::RectTransform{{0, 0}, {1, 1}, {20, 6}, {-20, -40}}, "");
    status.effectDescription =
        &Theme::addLabel(root, "name", engine::RectTransform{{0, 1}, {1, 1}, {2, -40}, {-2, -2}}, "", 28);
    status.effectDescription->style.shrinkToFit = true;
    status.effectDescription->style.wrap = false;
  });
}

}  // namespace gloomward
