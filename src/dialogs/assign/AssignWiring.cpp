#include "dialogs/assign/AssignWiring.h"

#include "dialogs/assign/AssignModePanel.h"
#include "engine/core/ComponentRegistry.h"

namespace QueloHospitalMobile {

void RegisterAssignComponents() {
    Engine::ComponentRegistry::Instance().Register<UI::AssignModePanel>("AssignModePanel");
}

}  // namespace QueloHospitalMobile
