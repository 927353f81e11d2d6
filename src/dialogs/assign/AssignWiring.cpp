/*
 * Hooks the assign-mode panel into the game: its picture declaration goes to the resource preload,
 * its type to the component registry under a fixed name.
 */
#include "dialogs/assign/AssignWiring.h"

#include "core/resources/ResourcePreload.h"
#include "dialogs/assign/AssignModePanel.h"
#include "engine/core/ComponentRegistry.h"

namespace QueloHospitalMobile {

void RegisterAssign(GameWiring& /*wiring*/) {
    ResourcePreload::Instance().Declare(&UI::AssignModePanel::DeclarePictures);
}

void RegisterAssignComponents() {
    Engine::ComponentRegistry::Instance().Register<UI::AssignModePanel>("AssignModePanel");
}

}  // namespace QueloHospitalMobile
