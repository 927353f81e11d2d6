#include "dialogs/DialogsWiring.h"

#include "dialogs/AssignPatientDialog.h"
#include "dialogs/TimeSkipDialog.h"
#include "engine/core/ComponentRegistry.h"

namespace QueloHospitalMobile {

void RegisterDialogComponents() {
    auto& registry = Engine::ComponentRegistry::Instance();
    registry.Register<UI::TimeSkipDialog>("TimeSkipDialog");
    registry.Register<UI::AssignPatientDialog>("AssignPatientDialog");
}

}  // namespace QueloHospitalMobile
