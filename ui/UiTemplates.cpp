/*
 * Ties each dialog and panel path to the function that builds its layout. registerUiTemplates is
 * the full set: it runs registerDialogTemplates and adds the log dialog's template.
 */
#include "ui/UiTemplates.h"

#include "engine/core/Templates.h"
#include "ui/DialogUtil.h"
#include "ui/LogDialog.h"
#include "ui/PanelUtil.h"
#include "ui/TemplateBuilders.h"

namespace gloomward {

void registerUiTemplates(engine::Templates& templates) {
  registerDialogTemplates(templates);
  registerLogDialogTemplate(templates);
}

void registerDialogTemplates(engine::Templates& templates) {
  templates.add(DialogUtil::DIALOG, buildDialogWindow);
  templates.add(std::string(PanelUtil::FOLDER) + PanelUtil::LOCK, buildWaitingPanel);
  templates.add(std::string(PanelUtil::FOLDER) + "settings", buildSettingsPanel);
}

}  // namespace gloomward
