/*
 * Edits a UTF-8 string by whole code points and draws it with a blinking caret. Typing and
 * Backspace build a new string and pass it to setText, which stores it and reports the change;
 * Enter and the loss of focus report the end of editing.
 */
#include "engine/ui/InputField.h"

#include <cmath>

#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace engine {
namespace {

constexpr double CARET_BLINK_SECONDS = 0.5;  // on for half a second, off for half a second

std::size_t codePoints(std::string_view s) {
  std::size_t n = 0;
  // Continuation bytes have the top bits 10 and are not counted, so a two-byte letter counts once.
  for (unsigned char c : s)
    if ((c & 0xC0) != 0x80) ++n;
  return n;
}

void popCodePoint(std::string& s) {
  // Removes bytes from the end up to and including a lead byte: for C3 A9 both go, leaving no half
  // character.
  while (!s.empty()) {
    unsigned char c = static_cast<unsigned char>(s.back());
    s.pop_back();
    if ((c & 0xC0) != 0x80) break;
  }
}

}  // namespace

InputField::InputField() {
  style.horizontal = Align::Start;
  style.wrap = false;
  style.shadow = false;
}

// Neither maxLength nor digitsOnly is applied here; they limit typed text only. An equal value
// triggers no callback.
void InputField::setText(std::string value) {
  if (value == text) return;
  text = std::move(value);
  if (onValueChanged) onValueChanged(text);
}

void InputField::onText(std::string_view typed) {
  std::string next = text;
  for (std::size_t i = 0; i < typed.size();) {
    std::size_t len = 1;
    unsigned char c = static_cast<unsigned char>(typed[i]);
    // The lead byte gives the sequence length: C3 means two bytes, E2 three.
    if (c >= 0xF0)
      len = 4;
    else if (c >= 0xE0)
      len = 3;
    else if (c >= 0xC0)
      len = 2;
    // Counted on the growing string: with a limit of 3 and "ab" present, typing "cd" adds only the
    // c.
    if (maxLength && codePoints(next) >= maxLength) break;
    if (!digitsOnly || (len == 1 && c >= '0' && c <= '9')) next.append(typed.substr(i, len));
    i += len;
  }
  setText(std::move(next));
}

void InputField::onKey(Key key) {
  if (key == Key::Backspace && !text.empty()) {
    std::string next = text;
    popCodePoint(next);
    setText(std::move(next));
  } else if (key == Key::Enter) {
    // The focus stays, so losing it later calls onEndEdit again.
    if (onEndEdit) onEndEdit(text);
    if (onSubmit) onSubmit(text);
  }
}

void InputField::onFocus(bool focused) {
  bool was = focused_;
  focused_ = focused;
  if (was && !focused && onEndEdit) onEndEdit(text);
}

void InputField::update() {
  // The caret is the one thing that changes on an idle screen: wake for its next blink.
  if (focused_) {
    double t = Clock::current().time();
    // At 1.3 seconds the remainder is 0.3, so a frame is requested within 0.2, when the caret
    // toggles.
    Engine::current().requestFrameWithin(CARET_BLINK_SECONDS - std::fmod(t, CARET_BLINK_SECONDS));
  }
}

void InputField::draw(Painter& painter) const {
  Rect r = gameObject().worldRect();
  painter.fillRect(r, Color{18, 14, 20, 235}, 12);
  painter.strokeRect(r, focused_ ? Color{232, 190, 96, 255} : Color{120, 96, 70, 255}, focused_ ? 4.0f : 3.0f, 12);
  Rect inner{r.x + 24, r.y, r.w - 48, r.h};
  std::string shown = secret ? std::string(codePoints(text), '*') : text;
  // A focused empty field shows its caret instead of the placeholder.
  if (shown.empty() && !focused_) {
    TextStyle hint = style;
    hint.color = Color{140, 128, 116, 255};
    painter.text(inner, {{placeholder, std::nullopt}}, hint);
  } else {
    bool caretOn = focused_ && std::fmod(Clock::current().time(), 2 * CARET_BLINK_SECONDS) < CARET_BLINK_SECONDS;
    // Typed text is shown as typed: tags in it are not interpreted.
    painter.text(inner, {{caretOn ? shown + "|" : shown, std::nullopt}}, style);
  }
}

}  // namespace engine
