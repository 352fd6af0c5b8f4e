#pragma once

namespace engine {
class Templates;
}

namespace gloomward {

// The panel "defensive-help": what the defence build is for. Its button closes it.
void registerDefensiveHelpTemplate(engine::Templates& templates);

}  // namespace gloomward
