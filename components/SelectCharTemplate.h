#pragma once

namespace engine {
class Templates;
}

namespace gloomward {

// The race selector's layout, "Prefabs/select-char": the picture frame between the arrows and
// the names of the neighbouring races, the sex buttons, and the chosen race's name,
// description, bonus and growth bars. It fills the width of its parent and is 1460 units high.
inline constexpr const char* SELECT_CHAR_TEMPLATE = "Prefabs/select-char";

void registerSelectCharTemplate(engine::Templates& templates);

}  // namespace gloomward
