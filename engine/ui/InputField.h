#pragma once

#include <functional>
#include <string>

#include "engine/ui/Painter.h"
#include "engine/ui/Widget.h"

namespace engine {

// A one-line text field. A tap focuses it; typed text goes to the focused field.
class InputField : public Widget {
 public:
  std::string text;
  std::string placeholder;
  TextStyle style;
  std::size_t maxLength = 0;  // characters (UTF-8 code points); 0 is no limit
  bool secret = false;        // drawn as dots
  bool digitsOnly = false;    // typed characters other than 0-9 are dropped
  std::function<void(const std::string&)> onValueChanged;
  // When editing ends: Enter, or the focus leaving the field.
  std::function<void(const std::string&)> onEndEdit;
  // Enter only: the player submits the form.
  std::function<void(const std::string&)> onSubmit;

  InputField();

  void setText(std::string value);
  bool focused() const { return focused_; }

  void update() override;
  void draw(Painter& painter) const override;
  bool blocksPointer() const override { return true; }
  const char* kind() const override { return "input"; }
  std::string describe() const override { return text; }
  bool acceptsClick() const override { return true; }
  bool acceptsText() const override { return true; }
  void onText(std::string_view typed) override;
  void onKey(Key key) override;
  void onFocus(bool focused) override;

 private:
  bool focused_ = false;
};

}  // namespace engine
