#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/ui/Painter.h"

namespace engine {
class Button;
class Image;
class Label;
}  // namespace engine

namespace gloomward {

// The game's look, in one place: dark fantasy colours and the few building blocks every
// panel, dialog and screen is made of.
namespace Theme {

inline constexpr engine::Color BACKDROP{6, 4, 8, 190};         // dims what lies under a panel
inline constexpr engine::Color PANEL{32, 24, 30, 255};         // panel body, opaque
inline constexpr engine::Color PANEL_EDGE{176, 132, 64, 255};  // tarnished gold frame
inline constexpr engine::Color HEADER{58, 20, 22, 255};        // title band
inline constexpr engine::Color TEXT{236, 226, 204, 255};       // parchment white
inline constexpr engine::Color TEXT_DIM{168, 154, 134, 255};
inline constexpr engine::Color TITLE{242, 196, 98, 255};          // gold titles
inline constexpr engine::Color SECTION_TITLE{236, 110, 96, 255};  // headings inside a text
inline constexpr engine::Color BUTTON_GREEN{44, 112, 52, 255};
inline constexpr engine::Color BUTTON_RED{134, 34, 30, 255};
inline constexpr engine::Color BUTTON_NEUTRAL{78, 62, 52, 255};
inline constexpr engine::Color BUTTON_DARK{40, 30, 36, 255};
inline constexpr engine::Color SCREEN{16, 12, 18, 255};  // screen background

// A full-size child that dims and blocks everything below it.
engine::GameObject& addBackdrop(engine::GameObject& parent, engine::Color color = BACKDROP);
// A framed panel body of the given size, centred in the parent.
engine::GameObject& addPanel(engine::GameObject& parent, const std::string& name, engine::Vec2 size);
// A label filling `rect` inside the parent.
engine::Label& addLabel(engine::GameObject& parent, const std::string& name, const engine::RectTransform& rect,
                        const std::string& text, float size = 44, engine::Color color = TEXT);
// A picture filling `rect` inside the parent that lets touches through to what lies below.
engine::Image& addPicture(engine::GameObject& parent, const std::string& name, const engine::RectTransform& rect,
                          std::string_view path);
// A raised button with a centred caption (child "Text").
engine::Button& addButton(engine::GameObject& parent, const std::string& name, const engine::RectTransform& rect,
                          const std::string& caption, engine::Color face = BUTTON_NEUTRAL);
// The caption label of a button made by addButton.
engine::Label* buttonCaption(engine::GameObject& button);
// The band across the top of a screen ("header"): its title, and a red close button
// ("btnClose", the screen's cancel button) that calls `onClose`.
engine::GameObject& addScreenHeader(engine::GameObject& canvas, const std::string& title,
                                    std::function<void()> onClose);

}  // namespace Theme
}  // namespace gloomward
