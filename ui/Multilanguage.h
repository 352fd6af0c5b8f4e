#pragma once

#include "engine/core/Component.h"

namespace gloomward {

// On a label whose text in the template is a localisation key: when the label starts, and
// only while it is shown, the key is replaced by its translation.
class Multilanguage : public engine::Component {
 public:
  void start() override;
};

}  // namespace gloomward
