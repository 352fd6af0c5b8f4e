/*
 * Builds the shared pieces of the interface. The add functions put a named child under the parent
 * they are given, set its rectangle, attach its widget and return a reference for the caller to
 * adjust. buttonCaption adds nothing and looks up the label that addButton made, and
 * addScreenHeader is put together from the other pieces.
 */
#include "ui/Theme.h"

#include "engine/core/Picture.h"
#include "engine/ui/Widgets.h"

namespace gloomward::Theme {

using engine::GameObject;
using engine::RectTransform;

GameObject& addBackdrop(GameObject& parent, engine::Color color) {
  GameObject& backdrop = parent.addChild("backdrop");
  backdrop.rect() = RectTransform::view();
  // The image keeps its default of taking touches, which is what blocks the things below;
  // addPicture turns that off.
  backdrop.addComponent<engine::Image>(color);
  return backdrop;
}

GameObject& addPanel(GameObject& parent, const std::string& name, engine::Vec2 size) {
  GameObject& panel = parent.addChild(name);
  panel.rect() = RectTransform::at({0.5f, 0.5f}, size);
  auto& body = panel.addComponent<engine::Image>(PANEL, 28);
  body.outline = PANEL_EDGE;
  body.outlineWidth = 5;
  return panel;
}

engine::Label& addLabel(GameObject& parent, const std::string& name, const RectTransform& rect, const std::string& text,
                        float size, engine::Color color) {
  GameObject& object = parent.addChild(name);
  object.rect() = rect;
  auto& label = object.addComponent<engine::Label>(text, size);
  label.style.color = color;
  label.style.shrinkToFit = true;  // a longer translation stays inside its box
  return label;
}

engine::Image& addPicture(GameObject& parent, const std::string& name, const RectTransform& rect,
                          std::string_view path) {
  GameObject& object = parent.addChild(name);
  object.rect() = rect;
  auto& image = object.addComponent<engine::Image>();
  image.picture = std::string(path);
  image.raycastTarget = false;
  return image;
}

engine::Button& addButton(GameObject& parent, const std::string& name, const RectTransform& rect,
                          const std::string& caption, engine::Color face) {
  GameObject& object = parent.addChild(name);
  object.rect() = rect;
  auto& button = object.addComponent<engine::Button>(face);
  // buttonCaption finds this child by the name "Text", so the two must change together. The box
  // leaves 10 free at the bottom, which puts the caption 5 above the button's middle.
  auto& text = addLabel(object, "Text", RectTransform{{0, 0}, {1, 1}, {12, 0}, {-12, -10}}, caption, 42);
  text.style.bold = true;
  text.style.wrap = false;  // one line, shrunk to fit rather than broken into two
  return button;
}

// Gives null when there is no child "Text" or it has no label, so callers must check.
engine::Label* buttonCaption(GameObject& button) {
  GameObject* text = button.findChild("Text");
  return text ? text->getComponent<engine::Label>() : nullptr;
}

GameObject& addScreenHeader(GameObject& canvas, const std::string& title, std::function<void()> onClose) {
  constexpr float HEIGHT = 110;
  GameObject& header = canvas.addChild("header");
  header.rect() = RectTransform::band(0, HEIGHT);
  header.addComponent<engine::Image>(HEADER);
  addLabel(header, "title", RectTransform::fill(), title, 52, TITLE).style.bold = true;
  // Centred 62 in from the right, the 96-wide button covers 14 to 110 from that edge, and its
  // height leaves 7 above and below in the 110 band.
  auto& close = addButton(header, "btnClose", RectTransform::at({1, 0.5f}, {96, 96}, {-62, 0}), "", BUTTON_RED);
  close.cancel = true;
  close.addListener(std::move(onClose));
  addPicture(close.gameObject(), "icon", RectTransform::fill(18), engine::picture("Images/ui/close"));
  return header;
}

}  // namespace gloomward::Theme
