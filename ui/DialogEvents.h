#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace engine {
class Button;
class Label;
}  // namespace engine

namespace gloomward {

// The dialog window of the template "Prefabs/dialog/new-dialog": a title, a message and up to
// two buttons, green and red, each hidden until it is configured. While shown it holds the UI
// lock (without a waiting panel) and the map lock.
//
// Buttons: a tap on the green one runs its action (nothing when none is set); a tap on the red
// one runs its action, or closes the window when none is set.
class DialogEvents : public engine::Component {
 public:
  static constexpr const char* TAG = "dialog";
  static constexpr float WIDTH = 800;
  static constexpr float DEFAULT_HEIGHT = 640;

  engine::Ref<engine::Label> title;
  engine::Ref<engine::Label> message;
  engine::Ref<engine::Button> btnGreen;
  engine::Ref<engine::Button> btnRed;
  engine::Ref<engine::GameObject> panelVertical;  // rows of items, below the message

  DialogEvents& SetText(const std::string& titleText, const std::string& messageText);
  DialogEvents& SetButtonGreen(const std::string& text, std::function<void()> action);
  DialogEvents& SetButtonRed(const std::string& text, std::function<void()> action);
  DialogEvents& SetCloseButtonGreen(const std::string& text);
  DialogEvents& SetCloseButtonRed(const std::string& text);
  // The framed child "dialog" becomes WIDTH x height.
  DialogEvents& SetHeight(float height);

  // Releases the UI lock, the map lock too when only one scene is loaded, and removes the window.
  void CloseDialog();

  void GreenClick();
  void RedClick();

  void onEnable() override;
  void onDestroy() override;

 private:
  // One shown button sits in the middle; two sit side by side, green on the left.
  void placeButtons();

  std::function<void()> greenAction_;
  std::function<void()> redAction_;
  bool closed_ = false;
};

}  // namespace gloomward
