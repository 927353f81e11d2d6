#include "ui/UiWiring.h"

#include "core/game/GameWiring.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/input/Input.h"
#include "hospital/scene/HospitalRoom.h"
#include "ui/Dialog.h"
#include "ui/DialogContainer.h"
#include "ui/ErrorLayer.h"
#include "ui/InformationDialog.h"
#include "ui/SaveControlHandler.h"

namespace QueloHospitalMobile {

void RegisterUi(GameWiring& wiring) {
    // Opening any dialog ends assign mode.
    wiring.Keep(UI::Dialog::Opened.Add(
        [](UI::Dialog&) { Hospital::HospitalRoom::Assign::Disable(false); }));
    wiring.EachRunningFrame([] {
        if (!Engine::Input::BackKeyDown()) {
            return;
        }
        auto& dialogs = UI::DialogContainer::Instance();
        if (!dialogs.IsDialogOpen()) {
            if (auto* quit = dialogs.Get<UI::QuitGameDialog>()) {
                quit->Open();
            }
        }
    });
}

void RegisterInterfaceComponents() {
    auto& registry = Engine::ComponentRegistry::Instance();
    registry.Register<SaveControlHandler>("SaveControlHandler");
    registry.Register<UI::InformationDialog>("InformationDialog");
    registry.Register<UI::Tooltip>("Tooltip");
    registry.Register<UI::ErrorLayer>("ErrorLayer");
    registry.Register<UI::ErrorDialog>("ErrorDialog");
}

}  // namespace QueloHospitalMobile
