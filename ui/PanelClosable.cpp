/*
 * Switches the referenced panel on or off, or destroys the object that carries this component.
 */
#include "ui/PanelClosable.h"

#include "ui/GameUtil.h"

namespace gloomward {

void PanelClosable::ShowPanel() { GameUtil::SetActive(panel.get(), true); }

void PanelClosable::ClosePanel() { GameUtil::SetActive(panel.get(), false); }

void PanelClosable::DestroyPanel() { gameObject().destroy(); }

}  // namespace gloomward
