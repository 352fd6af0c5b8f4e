/*
 * Builds the object tree of the dialog window and connects it to a DialogEvents component on the
 * root. The buttons start hidden, with empty captions, and pass their taps to GreenClick and
 * RedClick. At the end the component receives the references through which its setters reach the
 * labels and buttons.
 */
#include "engine/core/GameObject.h"
#include "engine/ui/Widgets.h"
#include "ui/DialogEvents.h"
#include "ui/TemplateBuilders.h"
#include "ui/Theme.h"

namespace gloomward {

using engine::GameObject;
using engine::RectTransform;

// new-dialog
//   backdrop        dims the screens below and takes their taps
//   dialog          the framed window, DialogEvents::WIDTH wide
//     header, title
//     message
//     panelVertical rows of items
//     btnGreen, btnRed (hidden until configured)
void buildDialogWindow(GameObject& root) {
  // NotHasDialogActive searches for this tag; without it, dialogs that are not forced would open
  // on top of each other.
  root.setTag(DialogEvents::TAG);
  auto& events = root.addComponent<DialogEvents>();
  Theme::addBackdrop(root);

  GameObject& window = Theme::addPanel(root, "dialog", {DialogEvents::WIDTH, DialogEvents::DEFAULT_HEIGHT});
  GameObject& header = window.addChild("header");
  header.rect() = RectTransform::band(14, 110, 14);
  header.addComponent<engine::Image>(Theme::HEADER, 18).raycastTarget = false;

  auto& title = Theme::addLabel(window, "title", RectTransform::band(14, 110, 40), "", 52, Theme::TITLE);
  title.style.bold = true;
  // Insets are 50 at the sides, 150 at the top and 210 at the bottom, which leaves 700 x 280 in
  // the default 800 x 640 window. The bottom inset clears the buttons, whose upper edge lies 130 +
  // 60 = 190 above the window's edge.
  auto& message = Theme::addLabel(window, "message", RectTransform{{0, 0}, {1, 1}, {50, 150}, {-50, -210}}, "", 42);
  message.style.vertical = engine::Align::Start;

  GameObject& rows = window.addChild("panelVertical");
  // Starts at half the window's height and ends at the message's bottom inset: from 320 to 430 at
  // the default height, so more rows need a larger SetHeight.
  rows.rect() = RectTransform{{0, 0.5f}, {1, 1}, {60, 0}, {-60, -210}};
  rows.addComponent<engine::VerticalLayout>().spacing = 12;

  engine::Ref<DialogEvents> self(&events);
  // The full-size rectangle is provisional; placeButtons sets the real one when a button is
  // configured.
  auto& green = Theme::addButton(window, "btnGreen", RectTransform::fill(), "", Theme::BUTTON_GREEN);
  green.addListener([self] {
    if (self) self->GreenClick();
  });
  green.gameObject().setActive(false);
  auto& red = Theme::addButton(window, "btnRed", RectTransform::fill(), "", Theme::BUTTON_RED);
  red.addListener([self] {
    if (self) self->RedClick();
  });
  red.gameObject().setActive(false);

  events.title = &title;
  events.message = &message;
  events.panelVertical = &rows;
  events.btnGreen = &green;
  events.btnRed = &red;
}

}  // namespace gloomward
