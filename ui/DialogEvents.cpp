/*
 * Fills in, lays out and closes one dialog window. The setters return the window so that calls can
 * be chained, and a button setter stores its action, shows the button and then lays out both
 * buttons again. Enabling takes the UI and map locks; closing gives the UI lock back, and closed_
 * keeps the later destruction from releasing it a second time.
 */
#include "ui/DialogEvents.h"

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "ui/LockUtil.h"
#include "ui/Theme.h"

namespace gloomward {
namespace {

constexpr engine::Vec2 BUTTON_SIZE{320, 120};
constexpr float BUTTON_SPACING = 40;
constexpr float BUTTON_BOTTOM = 130;  // distance of the buttons' centre from the window's bottom edge

void showButton(engine::Button* button, const std::string& text) {
  if (!button) return;
  if (engine::Label* caption = Theme::buttonCaption(button->gameObject())) caption->text = text;
  button->gameObject().setActive(true);
}

// The anchor {0.5, 1} is the middle of the window's bottom edge and y grows downwards, so the
// negative offset lifts the button's centre 130 units above that edge.
void placeButton(engine::Button* button, float shift) {
  if (button) button->gameObject().rect() = engine::RectTransform::at({0.5f, 1}, BUTTON_SIZE, {shift, -BUTTON_BOTTOM});
}

bool shown(const engine::Button* button) { return button && button->gameObject().activeSelf(); }

}  // namespace

DialogEvents& DialogEvents::SetText(const std::string& titleText, const std::string& messageText) {
  if (engine::Label* label = title.get()) label->text = titleText;
  if (engine::Label* label = message.get()) label->text = messageText;
  return *this;
}

DialogEvents& DialogEvents::SetButtonGreen(const std::string& text, std::function<void()> action) {
  greenAction_ = std::move(action);
  showButton(btnGreen.get(), text);
  placeButtons();
  return *this;
}

DialogEvents& DialogEvents::SetButtonRed(const std::string& text, std::function<void()> action) {
  redAction_ = std::move(action);
  showButton(btnRed.get(), text);
  placeButtons();
  return *this;
}

DialogEvents& DialogEvents::SetCloseButtonGreen(const std::string& text) {
  // The action tests its Ref before use, so it does nothing once the window can no longer be
  // reached.
  return SetButtonGreen(text, [self = engine::Ref<DialogEvents>(this)] {
    if (self) self->CloseDialog();
  });
}

DialogEvents& DialogEvents::SetCloseButtonRed(const std::string& text) {
  SetButtonRed(text, [self = engine::Ref<DialogEvents>(this)] {
    if (self) self->CloseDialog();
  });
  if (engine::Button* red = btnRed.get()) red->cancel = true;  // Escape closes the window too
  return *this;
}

DialogEvents& DialogEvents::SetHeight(float height) {
  if (engine::GameObject* window = gameObject().findChild("dialog")) window->rect().setSize({WIDTH, height});
  return *this;
}

void DialogEvents::CloseDialog() {
  if (closed_) return;
  // Set before the locks are touched: a second call returns at once, and onDestroy sees that the
  // UI lock has already been released.
  closed_ = true;
  LockUtil::Unlock();
  if (engine::Engine::current().scenes().sceneCount() == 1) LockUtil::UnlockMap();
  gameObject().destroy();
}

void DialogEvents::GreenClick() {
  if (greenAction_) greenAction_();
}

void DialogEvents::RedClick() {
  if (redAction_)
    redAction_();
  else
    CloseDialog();
}

void DialogEvents::onEnable() {
  LockUtil::Lock();
  LockUtil::LockMap();
}

// A window closed by CloseDialog released its lock already; releasing again when it is really
// destroyed at the end of the frame would undo a lock its button's action took meanwhile
// (a "yes" that starts a request).
void DialogEvents::onDestroy() {
  if (!closed_) LockUtil::Unlock();
}

// Runs after each button setter, so the first button configured is centred and moves aside when
// the second one appears.
void DialogEvents::placeButtons() {
  engine::Button* green = btnGreen.get();
  engine::Button* red = btnRed.get();
  if (shown(green) && shown(red)) {
    // Half the distance between the two centres: (320 + 40) / 2 = 180. Green sits at -180 and red
    // at 180, which leaves the 40 units of spacing between their edges.
    float half = (BUTTON_SIZE.x + BUTTON_SPACING) / 2;
    placeButton(green, -half);
    placeButton(red, half);
  } else {
    placeButton(green, 0);
    placeButton(red, 0);
  }
}

}  // namespace gloomward
