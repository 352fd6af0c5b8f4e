/*
 * Builds a modal question out of scene objects and delivers one yes-or-no answer. showSystemPrompt
 * makes the canvas, the backdrop and the card inside a construction scope, using addText and
 * addChoice for the labelled parts, and wakes the finished tree afterwards. Both buttons run the
 * same closure, whose copies share one callback holder, so whichever is tapped first takes the
 * callback and leaves the holder empty for the other.
 */
#include "platform/SystemPrompt.h"

#include <memory>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/ui/Widgets.h"

namespace platform {
namespace {

using engine::Color;
using engine::GameObject;
using engine::RectTransform;

constexpr Color DIM{0, 0, 0, 150};
constexpr Color CARD{250, 249, 247, 255};
constexpr Color INK{32, 33, 36, 255};
constexpr Color ACCENT{26, 102, 210, 255};
constexpr Color BUTTON_FACE{226, 234, 248, 255};

engine::Label& addText(GameObject& parent, const std::string& name, const RectTransform& rect, const std::string& text,
                       float size, Color color) {
  GameObject& object = parent.addChild(name);
  object.rect() = rect;
  auto& label = object.addComponent<engine::Label>(text, size);
  label.style.color = color;
  label.style.shadow = false;
  return label;
}

engine::Button& addChoice(GameObject& panel, const std::string& name, const RectTransform& rect,
                          const std::string& caption) {
  GameObject& object = panel.addChild(name);
  object.rect() = rect;
  auto& button = object.addComponent<engine::Button>(BUTTON_FACE);
  button.rounding = 40;
  addText(object, "Text", RectTransform::fill(), caption, 44, ACCENT).style.bold = true;
  return button;
}

}  // namespace

GameObject& showSystemPrompt(engine::Scene& scene, const std::string& question,
                             std::function<void(bool allowed)> answered) {
  engine::Engine& engine = engine::Engine::current();
  GameObject* root = nullptr;
  {
    engine::Engine::ConstructionScope scope(engine);
    root = &engine::createOverlayCanvas(scene, SYSTEM_PROMPT_NAME);
    GameObject& backdrop = root->addChild("backdrop");
    backdrop.rect() = RectTransform::view();
    backdrop.addComponent<engine::Image>(DIM);

    GameObject& panel = root->addChild("panel");
    panel.rect() = RectTransform::at({0.5f, 0.5f}, {900, 480});
    panel.addComponent<engine::Image>(CARD, 36);
    // The four pairs are anchor fractions and offsets from them: in the 900 by 480 card the
    // message spans 70 to 830 in width and 60 to 280 in height, clear of the buttons at 310 to
    // 430.
    addText(panel, "message", RectTransform{{0, 0}, {1, 1}, {70, 60}, {-70, -200}}, question, 48, INK);

    // Shared by both buttons; the first tap wins, a second one in the same frame is ignored.
    auto once = std::make_shared<std::function<void(bool)>>(std::move(answered));
    engine::Ref<GameObject> self(root);
    auto choose = [once, self](bool allowed) {
      if (!*once) return;
      // The answer is still delivered when the prompt object is already gone.
      if (GameObject* prompt = self.get()) {
        prompt->setActive(false);
        prompt->destroy();
      }
      // Emptied before the call, so a callback that leads back here finds nothing to run.
      auto callback = std::exchange(*once, nullptr);
      callback(allowed);
    };
    addChoice(panel, "btnDeny", RectTransform{{0, 1}, {0.5f, 1}, {50, -170}, {-20, -50}}, "Deny").addListener([choose] {
      choose(false);
    });
    addChoice(panel, "btnAllow", RectTransform{{0.5f, 1}, {1, 1}, {20, -170}, {-50, -50}}, "Allow")
        .addListener([choose] { choose(true); });
  }
  engine.wake(*root);
  return *root;
}

}  // namespace platform
