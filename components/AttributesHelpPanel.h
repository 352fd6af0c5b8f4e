#pragma once

namespace engine {
class Templates;
}

namespace gloomward {

// The panel "attributes-help": what the four growing attributes of a race do. Its button closes
// it and gives the map back.
void registerAttributesHelpTemplate(engine::Templates& templates);

}  // namespace gloomward
