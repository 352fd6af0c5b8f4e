/*
 * Translates a label once, at start, through GameUtil::SetText, which leaves the key in place on a
 * hidden label.
 */
#include "ui/Multilanguage.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Label.h"
#include "ui/GameUtil.h"
#include "ui/MultilanguageRepository.h"

namespace gloomward {

void Multilanguage::start() {
  if (auto* label = gameObject().getComponent<engine::Label>())
    GameUtil::SetText(label, MultilanguageRepository::GetValue(label->text));
}

}  // namespace gloomward
